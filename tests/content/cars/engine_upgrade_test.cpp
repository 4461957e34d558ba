// An engine upgrade shows on the road: flat out from a standstill with the throttle eased while the
// driven wheels spin (a launch), a level-5 engine reaches 100 km/h sooner than the stock one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/content.hpp"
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

class EngineUpgradeTest : public ::testing::Test {
 protected:
  EngineUpgradeTest() {
    content::Register(e);
    vehicle::testing::TestTrackSpec plan;
    plan.groundSize = 1500;
    track = vehicle::testing::BuildTestTrack(e, plan);
  }
  // Seconds from a standstill to 100 km/h, or -1.
  float ToHundred(size_t car, int32_t engineLevel) {
    const auto& record = KZ_PlayerCars::Instance()->playerCars.at(car);
    e.preferences().SetInt(record.car->name() + "EngineLevel", engineLevel);
    engine::GameObject& root =
        e.Instantiate(*record.car, track.startPosition + engine::Vec3{0, 0.8f, 0}, track.startRotation);
    e.RunFor(1, kFrame);
    auto& controller = *root.GetComponent<vehicle::VehicleController>();
    LaunchDriver driver;
    controller.SetDriver(&driver);
    float seconds = -1;
    for (float t = kFrame; t <= 20 && seconds < 0; t += kFrame) {
      e.Step(kFrame);
      if (controller.speed() >= 100) seconds = t;
    }
    e.Destroy(&root);
    e.Step(kFrame);
    return seconds;
  }

  engine::Engine e;
  vehicle::testing::TestTrack track;
};

// The Coupe and the GT; the light Drifter is held back by its grip, not its engine, off the line.
TEST_F(EngineUpgradeTest, ALevelFiveEngineReachesAHundredSooner) {
  for (size_t car : {size_t{0}, size_t{2}}) {
    SCOPED_TRACE(KZ_PlayerCars::Instance()->playerCars.at(car).car->name());
    const float stock = ToHundred(car, 0), tuned = ToHundred(car, 5);
    ASSERT_GT(stock, 0);
    ASSERT_GT(tuned, 0);
    EXPECT_LT(tuned, stock - 0.25f) << "stock " << stock << " s, level 5 " << tuned << " s";
  }
}

}  // namespace
