// The modifications every catalogue car carries: all eight managers with their parts in order, the
// fresh-install look, and an engine upgrade that shows on the road: with the throttle eased while
// the driven wheels spin (a launch), a level-5 engine reaches 100 km/h sooner than the stock one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/cars/decal_designs.hpp"
#include "content/content.hpp"
#include "game/customization/KZ_ModApplier.hpp"
#include "game/profile/KZ_PlayerCars.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/testing/test_track.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Eases the throttle in proportion to how much faster than the road the driven tyres turn.
class LaunchDriver final : public vehicle::VehicleDriver {
 public:
  static constexpr float kSlipLimit = 0.05f;
  static constexpr float kGain = 5;
  vehicle::DriverInputs Drive(vehicle::VehicleController& car, float) override {
    const float road = std::max(car.speed() / 3.6f, 1.0f);
    const float slip = (car.drivenWheelSpin() * car.wheels().front()->radius - road) / road;
    vehicle::DriverInputs inputs;
    inputs.throttle = std::clamp(1 - (slip - kSlipLimit) * kGain, 0.2f, 1.0f);
    return inputs;
  }
};

class CarKitTest : public ::testing::Test {
 protected:
  CarKitTest() {
    content::Register(e);
    vehicle::testing::TestTrackSpec plan;
    plan.groundSize = 1500;
    track = vehicle::testing::BuildTestTrack(e, plan);
  }
  const std::vector<SelectablePlayerCars>& Catalogue() { return KZ_PlayerCars::Instance()->playerCars; }
  engine::GameObject& Spawn(size_t index) {
    engine::GameObject& car = e.Instantiate(*Catalogue().at(index).car,
                                            track.startPosition + engine::Vec3{0, 0.8f, 0}, track.startRotation);
    e.RunFor(1, kFrame);
    return car;
  }
  void Remove(engine::GameObject& car) {
    e.Destroy(&car);
    e.Step(kFrame);
  }
  static std::vector<std::string> Children(engine::GameObject& car, const char* holder) {
    std::vector<std::string> names;
    for (engine::Transform* child : car.transform().Find(holder)->children()) names.push_back(child->gameObject().name());
    return names;
  }
  static std::string Shown(engine::GameObject& car, const char* holder) {
    std::string shown;
    for (engine::Transform* child : car.transform().Find(holder)->children())
      shown += child->gameObject().activeSelf() ? '1' : '0';
    return shown;
  }

  // Seconds from a standstill to 100 km/h, or -1.
  float ToHundred(size_t car, int32_t engineLevel) {
    e.preferences().SetInt(Catalogue().at(car).car->name() + "EngineLevel", engineLevel);
    engine::GameObject& root = Spawn(car);
    auto& controller = *root.GetComponent<vehicle::VehicleController>();
    LaunchDriver driver;
    controller.SetDriver(&driver);
    float seconds = -1;
    for (float t = kFrame; t <= 20 && seconds < 0; t += kFrame) {
      e.Step(kFrame);
      if (controller.speed() >= 100) seconds = t;
    }
    Remove(root);
    return seconds;
  }

  engine::Engine e;
  vehicle::testing::TestTrack track;
};

TEST_F(CarKitTest, EveryCatalogueCarCarriesEveryManagerAndStartsStock) {
  ASSERT_GE(content::DecalDesigns().size(), 6u);
  for (size_t i = 0; i < Catalogue().size(); ++i) {
    engine::GameObject& car = Spawn(i);
    SCOPED_TRACE(car.name());
    auto* applier = car.GetComponent<KZ_ModApplier>();
    ASSERT_NE(applier, nullptr);
    EXPECT_NE(applier->upgradeManager(), nullptr);
    EXPECT_NE(applier->paintManager(), nullptr);
    EXPECT_NE(applier->wheelManager(), nullptr);
    ASSERT_NE(applier->decalManager(), nullptr);
    EXPECT_NE(applier->spoilerManager(), nullptr);
    EXPECT_NE(applier->neonManager(), nullptr);
    EXPECT_NE(applier->sirenManager(), nullptr);
    EXPECT_NE(applier->bumperManager(), nullptr);
    EXPECT_EQ(Children(car, "Spoilers"), (std::vector<std::string>{"Lip", "Wing", "Ducktail"}));
    EXPECT_EQ(Children(car, "Neons"), (std::vector<std::string>{"Neon Red", "Neon Green", "Neon Blue", "Neon Yellow",
                                                                "Neon Orange", "Neon White"}));
    EXPECT_EQ(Children(car, "Sirens"), (std::vector<std::string>{"Light Bar", "Grille Strobes"}));
    EXPECT_EQ(Children(car, "Bumpers"), (std::vector<std::string>{"Stock", "Sport", "Bull Bar"}));
    EXPECT_EQ(Children(car, "Decals"),
              (std::vector<std::string>{"FrontDecal", "BackDecal", "LeftDecal", "RightDecal"}));
    EXPECT_EQ(applier->decalManager()->materials.size(), content::DecalDesigns().size());

    EXPECT_EQ(Shown(car, "Spoilers"), "000");
    EXPECT_EQ(Shown(car, "Neons"), "000000");
    EXPECT_EQ(Shown(car, "Sirens"), "00");
    EXPECT_EQ(Shown(car, "Bumpers"), "100");
    const auto* body = car.transform().Find("Body")->gameObject().GetComponent<engine::MeshRenderer>();
    EXPECT_NEAR(body->sharedMaterial()->color().r, 0.35f, 1e-5f) << "the stored grey, darkened";
    EXPECT_EQ(body->sharedMaterial()->shaderName(), engine::kOpaqueShader);
    Remove(car);
  }
}

// The Coupe and the GT; the light Drifter is held back by its grip, not its engine, off the line.
TEST_F(CarKitTest, ALevelFiveEngineReachesAHundredSooner) {
  for (size_t car : {size_t{0}, size_t{2}}) {
    SCOPED_TRACE(Catalogue().at(car).car->name());
    const float stock = ToHundred(car, 0), tuned = ToHundred(car, 5);
    ASSERT_GT(stock, 0);
    ASSERT_GT(tuned, 0);
    EXPECT_LT(tuned, stock - 0.25f) << "stock " << stock << " s, level 5 " << tuned << " s";
  }
}

}  // namespace
