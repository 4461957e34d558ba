// The Coupe's tyre smoke and skid marks on a flat track: nothing while the tyres roll, smoke in
// step with how hard each tyre slides and a joined strip of marks on the road once they do, and
// nothing made at all where the device draws no effects.
#include <gtest/gtest.h>

#include <memory>

#include "content/content.hpp"
#include "game/scenery/skid_marks.hpp"
#include "game/scenery/tyre_effects.hpp"
#include "game/scenery/tyre_smoke.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/testing/test_track.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Draws nothing, but says it draws effects, as the window's device does.
class EffectsDevice final : public engine::RenderDevice {
 public:
  void Present(engine::Engine&, const engine::RenderSettings&) override {}
  bool drawsEffects() const override { return true; }
};

TEST(TyreEffects, PuffsFollowTheSlipFromNoneWhileRollingToFullInAFullSlide) {
  struct Case {
    float slide;  // m/s the contact patch skids at
    float share;  // of the full rate
  };
  for (const Case& c : {Case{0, 0}, Case{2, 0}, Case{2.5f, 0}, Case{6.25f, 0.5f}, Case{10, 1}, Case{40, 1}}) {
    SCOPED_TRACE(c.slide);
    EXPECT_NEAR(TyreSmoke::PuffsPerSecond(tyre_effects::SlideLevel(c.slide)), c.share * TyreSmoke::kFullRate, 1e-4f);
  }
}

class CoupeTyreEffects : public testing::Test {
 protected:
  explicit CoupeTyreEffects(bool drawsEffects = true) {
    if (drawsEffects) e.Get<engine::RenderSystem>().SetDevice(std::make_unique<EffectsDevice>());
    content::Register(e);
    const vehicle::testing::TestTrack track = vehicle::testing::BuildTestTrack(e);
    const auto coupe = std::dynamic_pointer_cast<engine::Template>(e.Get<engine::Resources>().Load("Player Cars/Coupe"));
    car = e.Instantiate(*coupe, track.startPosition, track.startRotation).GetComponent<vehicle::VehicleController>();
    car->SetDriver(&driver);
    e.Step(kFrame);
  }

  void Hold(vehicle::DriverInputs inputs, float seconds) {
    driver.inputs = inputs;
    e.RunFor(seconds, kFrame);
  }
  void Cruise() {
    vehicle::DriverInputs cruise;
    cruise.throttle = 0.6f;
    Hold(cruise, 7);  // up to about 50 km/h, straight
  }
  static vehicle::DriverInputs Yank() {
    vehicle::DriverInputs yank;
    yank.handbrake = 1;
    yank.steer = 1;
    return yank;
  }
  size_t Puffs() { return car->GetComponent<engine::ParticleSystem>()->particles().size(); }
  const engine::FixedRing<engine::SurfaceMark>& Marks() { return car->GetComponent<engine::SurfaceMarks>()->marks(); }

  engine::Engine e;
  vehicle::HeldInputs driver;
  vehicle::VehicleController* car = nullptr;
};

TEST_F(CoupeTyreEffects, NothingWhileTheTyresRoll) {
  ASSERT_NE(car->GetComponent<engine::ParticleSystem>(), nullptr);
  ASSERT_NE(car->GetComponent<engine::SurfaceMarks>(), nullptr);
  Hold({}, 1);
  Cruise();
  EXPECT_GT(car->speed(), 35);
  EXPECT_EQ(Puffs(), 0u) << "a straight run throws no smoke";
  EXPECT_EQ(Marks().size(), 0u) << "and lays no marks";
}

TEST_F(CoupeTyreEffects, ASlideSmokesInStepWithTheSlipOfEachTyre) {
  Cruise();
  ASSERT_EQ(Puffs(), 0u);
  // What the slide's tyres owe, frame by frame, as the smoke reckons it.
  driver.inputs = Yank();
  float owed = 0;
  size_t slidingFrames = 0;
  for (int frame = 0; frame < 48; ++frame) {
    e.Step(kFrame);
    float levels = 0;
    for (const vehicle::WheelCollider* wheel : car->wheels()) levels += tyre_effects::SlideLevel(*wheel);
    owed += TyreSmoke::PuffsPerSecond(1) * levels * kFrame;
    slidingFrames += levels > 0 ? 1 : 0;
  }
  ASSERT_GT(slidingFrames, 20u) << "the yank did not slide the car";
  ASSERT_LT(Puffs(), TyreSmoke::kCapacity) << "the count below needs room for every puff";
  EXPECT_GT(Puffs(), 5u);
  // Each tyre carries less than one puff's worth into the next frame.
  EXPECT_NEAR(static_cast<float>(Puffs()), owed, static_cast<float>(car->wheels().size()));
}

TEST_F(CoupeTyreEffects, ASlideLaysAJoinedStripOnTheRoad) {
  Cruise();
  Hold(Yank(), 0.8f);
  const auto& marks = Marks();
  ASSERT_GT(marks.size(), 10u);
  size_t joined = 0;
  for (size_t i = 0; i < marks.size(); ++i) {
    const engine::SurfaceMark& m = marks[i];
    SCOPED_TRACE(i);
    EXPECT_NEAR(engine::Distance(m.corners[0], m.corners[1]), SkidMarks::kWidth, 1e-3f) << "a tread wide";
    for (const engine::Vec3& corner : m.corners) EXPECT_NEAR(corner.y, 0.09f, 0.02f) << "lying just over the road";
    EXPECT_GT(m.opacity, 0);
    for (size_t j = 0; j < i; ++j)
      if (engine::Distance(marks[j].corners[3], m.corners[0]) < 1e-5f &&
          engine::Distance(marks[j].corners[2], m.corners[1]) < 1e-5f)
        ++joined;
  }
  // Only each tyre's first quad starts afresh.
  EXPECT_GE(joined + car->wheels().size(), marks.size());

  vehicle::DriverInputs straight;
  straight.throttle = 0.4f;
  Hold(straight, 4);
  const size_t afterTheSlide = marks.size();
  Hold(straight, 2);
  EXPECT_EQ(marks.size(), afterTheSlide) << "a tyre that stops sliding ends its strip";
}

class HeadlessTyreEffects : public CoupeTyreEffects {
 protected:
  HeadlessTyreEffects() : CoupeTyreEffects(false) {}
};

TEST_F(HeadlessTyreEffects, MakeNothing) {
  Cruise();
  Hold(Yank(), 0.8f);
  EXPECT_EQ(car->GetComponent<engine::ParticleSystem>(), nullptr);
  EXPECT_EQ(car->GetComponent<engine::SurfaceMarks>(), nullptr);
  EXPECT_FALSE(car->GetComponent<TyreSmoke>()->enabled());
  EXPECT_FALSE(car->GetComponent<SkidMarks>()->enabled());
}

}  // namespace
