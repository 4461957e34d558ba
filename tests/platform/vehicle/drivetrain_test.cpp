// The engine and gearbox: torque by the curve and the pedal, the limiter, automatic shifts that a
// wheelspin alone cannot force, and reverse from a standstill.
#include "platform/vehicle/drivetrain.hpp"

#include <gtest/gtest.h>

namespace vehicle {
namespace {

constexpr float kStep = 1.0f / 60;
constexpr float kRpmToRadPerSec = 2.0f * engine::kPi / 60.0f;

// Spin of the driven wheels that turns the engine at `rpm` in the box's current gear.
float SpinAt(const Drivetrain& d, float rpm) { return rpm * kRpmToRadPerSec / std::abs(d.Ratio()); }

// Runs the box long enough to settle into a gear at a steady road speed.
void Cruise(Drivetrain& d, float throttle, float roadSpin, float seconds = 3) {
  for (int i = 0; i < seconds / kStep; ++i) d.Update(kStep, throttle, 0, roadSpin, roadSpin, 500, true);
}

TEST(Drivetrain, TorqueFollowsTheCurvePedalAndLimiter) {
  Drivetrain d;
  const float peak = d.Update(kStep, 1, 0, SpinAt(d, 4500), SpinAt(d, 4500), 500, true);
  EXPECT_NEAR(peak, 500 * d.Ratio() * d.efficiency, 1);
  EXPECT_NEAR(d.Update(kStep, 0.5f, 0, SpinAt(d, 4500), SpinAt(d, 4500), 500, true), peak / 2, 1);
  EXPECT_LT(d.Update(kStep, 1, 0, SpinAt(d, 6200), SpinAt(d, 6200), 500, true), peak);
  EXPECT_FLOAT_EQ(d.Update(kStep, 1, 0, SpinAt(d, 7500), SpinAt(d, 6000), 500, true), 0);
  EXPECT_LT(d.Update(kStep, 0, 0, SpinAt(d, 5000), SpinAt(d, 5000), 500, true), 0) << "engine braking";
  EXPECT_FLOAT_EQ(d.Update(kStep, 1, 0, SpinAt(d, 4500), SpinAt(d, 4500), 500, false), 0) << "engine off";
}

TEST(Drivetrain, ShiftsUpWithSpeedDownWhenSlowingAndNotOnAWheelspin) {
  Drivetrain d;
  ASSERT_EQ(d.gear(), 1);
  // Wheels spinning at the limiter with the car barely moving: it stays in first.
  for (int i = 0; i < 120; ++i) d.Update(kStep, 1, 0, SpinAt(d, 7000), 2, 500, true);
  EXPECT_EQ(d.gear(), 1);
  // Road speed rising: up through the box.
  float road = 10;
  for (int i = 0; i < 1200; ++i, road += 0.1f) d.Update(kStep, 1, 0, road, road, 500, true);
  EXPECT_GE(d.gear(), 4);
  const int high = d.gear();
  Cruise(d, 0, 15);
  EXPECT_LT(d.gear(), high);
  EXPECT_GE(d.gear(), 1);
}

TEST(Drivetrain, ReverseFromAStandstillWithTheBrakeAndForwardsAgainWithThrottle) {
  Drivetrain d;
  d.Update(kStep, 0, 1, 0, 20, 500, true);
  EXPECT_EQ(d.gear(), 1) << "moving: the brake only brakes";
  d.Update(kStep, 0, 1, 0, 0, 500, true);
  EXPECT_TRUE(d.reversing());
  EXPECT_LT(d.Update(kStep, 0, 1, 0, 0, 500, true), 0) << "the brake pedal drives backwards";
  d.Update(kStep, 1, 0, 0, 0, 500, true);
  EXPECT_EQ(d.gear(), 1);
}

}  // namespace
}  // namespace vehicle
