// The traction control: off the line it holds the drive to what the tyres put down, so the car
// launches instead of spinning its wheels; it lets go as the car slides, so a drift keeps its
// wheelspin; and it stays out of the way while it is off.
#include <gtest/gtest.h>

#include "platform/vehicle/car_fixture.hpp"

namespace vehicle_test {
namespace {

TEST(TractionControl, HoldsTheDriveOnTheStraightAndLetsGoInASlide) {
  vehicle::TractionControl tc;
  tc.enabled = true;
  const struct {
    const char* name;
    float drive, tyres, slide, expected;
  } cases[] = {
      {"more than the tyres carry, straight", 9000, 2000, 0, 2000},
      {"within what they carry", 1500, 2000, 0, 1500},
      {"the slide the other way alike", 9000, 2000, -0.03f, 2000},
      {"halfway through letting go", 9000, 2000, 0.12f, 5500},
      {"a drift keeps all of it", 9000, 2000, 0.4f, 9000},
      {"no grip at all, straight", 9000, 0, 0, 0},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(tc.Limit(c.drive, c.tyres, c.slide), c.expected) << c.name;
  tc.enabled = false;
  EXPECT_FLOAT_EQ(tc.Limit(9000, 2000, 0), 9000) << "off";
}

// Flat out from rest; the seconds to 100 km/h and the most the rear wheels slipped after the
// first half second.
struct Launch {
  float seconds = -1;
  float rearSlip = 0;
};
Launch FlatOut(bool tractionControl) {
  vehicle::testing::TestTrackSpec plan;
  plan.groundSize = 2000;
  CarOnTrack t(plan);
  t.car->tractionControl.enabled = tractionControl;
  t.Settle();
  vehicle::DriverInputs full;
  full.throttle = 1;
  t.driver.script = [full](vehicle::VehicleController&, float) { return full; };
  Launch launch;
  for (float s = CarOnTrack::kFrame; s < 15 && launch.seconds < 0; s += CarOnTrack::kFrame) {
    t.e.Step(CarOnTrack::kFrame);
    if (s > 0.5f)
      for (const vehicle::WheelCollider* w : t.car->wheels())
        if (w->axle == vehicle::Axle::Rear) launch.rearSlip = std::max(launch.rearSlip, w->slipRatio());
    if (t.car->speed() >= 100) launch.seconds = s;
  }
  return launch;
}

TEST(TractionControl, LaunchesTheCarInsteadOfSpinningItsWheels) {
  const Launch with = FlatOut(true), without = FlatOut(false);
  ASSERT_GT(with.seconds, 0);
  ASSERT_GT(without.seconds, 0);
  EXPECT_LT(with.seconds, without.seconds - 0.3f);
  EXPECT_LT(with.rearSlip, 0.2f) << "the tyres stay near their peak";
  EXPECT_GT(without.rearSlip, 0.5f) << "without it the wheels spin up";
}

}  // namespace
}  // namespace vehicle_test
