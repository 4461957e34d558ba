// The car on its own wheels: it rests still, accelerates, keeps to its speed limit, brakes, turns,
// boosts with nitro, holds its brakes without control and switches its headlights.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/vehicle/car_fixture.hpp"

namespace vehicle_test {
namespace {

using vehicle::DriverInputs;

// A long ground so that a car can run flat out for a while.
vehicle::testing::TestTrackSpec LongGround() {
  vehicle::testing::TestTrackSpec plan;
  plan.groundSize = 2000;
  return plan;
}

// Drives until the script says stop or `limit` seconds pass; returns the seconds it took.
float DriveUntil(CarOnTrack& t, DriverInputs inputs, const std::function<bool()>& done, float limit) {
  t.driver.script = [inputs](vehicle::VehicleController&, float) { return inputs; };
  int frames = 0;
  // The condition is tested before each step, so one that already holds returns 0. A run that
  // never meets it returns about `limit`, which callers rely on to fail their upper bounds. The
  // time is simulated, counted in frames.
  while (!done() && frames < limit / CarOnTrack::kFrame) {
    t.e.Step(CarOnTrack::kFrame);
    ++frames;
  }
  return static_cast<float>(frames) * CarOnTrack::kFrame;
}

// Angle in radians around the vertical, 0 along +z and growing towards +x: a forward of (1, 0, 0)
// gives a quarter turn.
float Heading(const vehicle::VehicleController& car) {
  const engine::Vec3 f = car.transform().forward();
  return std::atan2(f.x, f.z);
}

TEST(Driving, ParkedCarNeitherJittersNorCreeps) {
  CarOnTrack t;
  t.Settle();
  const engine::Vec3 start = t.position();
  const engine::Quat turn = t.car->transform().rotation();
  float largestSpeed = 0;
  for (int i = 0; i < 5 * 60; ++i) {
    t.e.Step(CarOnTrack::kFrame);
    // The peak over all 300 frames is kept, because a car that shakes in place could still end
    // where it began.
    largestSpeed = std::max(largestSpeed, t.car->speed());
  }
  EXPECT_LT(Distance(start, t.position()), 0.003f);
  EXPECT_LT(engine::Angle(turn, t.car->transform().rotation()), 0.05f);
  EXPECT_LT(largestSpeed, 0.05f);
  EXPECT_EQ(t.car->groundedWheelCount(), 4);
  EXPECT_NEAR(t.car->wheels()[0]->compression(), 0.5f, 0.1f);
}

TEST(Driving, FullThrottleReachesHundredInPlausibleTimeAndShiftsUp) {
  CarOnTrack t(LongGround());
  t.Settle();
  DriverInputs full;
  full.throttle = 1;
  // A car that never gets to 100 returns about 15 seconds here and so fails the bound of 10.
  const float seconds = DriveUntil(
      t, full, [&] { return t.car->speed() >= 100; }, 15);
  EXPECT_GT(seconds, 4.0f);
  EXPECT_LT(seconds, 10.0f);
  EXPECT_GE(t.car->gear(), 2);
}

TEST(Driving, SpeedLimitHolds) {
  CarOnTrack t(LongGround());
  t.car->maxSpeed = 80;
  t.Settle();
  DriverInputs full;
  full.throttle = 1;
  float fastest = 0;
  DriveUntil(
      t, full,
      [&] {
        // The condition serves as a probe called before each step; by returning false it lets the
        // run last the full 20 seconds.
        fastest = std::max(fastest, t.car->speed());
        return false;
      },
      20);
  EXPECT_LE(fastest, 81.0f);
  // Without this, a car too weak to come near the limit would pass as well.
  EXPECT_GT(t.car->speed(), 75.0f);
}

TEST(Driving, NitroBoostsOnlyWhileEnabled) {
  // Each call builds its own car and track, so the two runs start alike. If neither reached 100,
  // both would return the same time and the 0.3 second margin would fail the test.
  const auto timeTo100 = [](bool enabled) {
    CarOnTrack t(LongGround());
    t.car->nitroEnabled = enabled;
    t.Settle();
    DriverInputs boost;
    boost.throttle = 1;
    boost.nitro = true;
    return DriveUntil(
        t, boost, [&] { return t.car->speed() >= 100; }, 15);
  };
  EXPECT_LT(timeTo100(true), timeTo100(false) - 0.3f);
}

TEST(Driving, TheNitroBottleRunsDryAndFillsAgain) {
  CarOnTrack t(LongGround());
  t.car->nitroEnabled = true;
  t.Settle();
  EXPECT_FLOAT_EQ(t.car->nitroLeft(), t.car->nitroCapacity);
  DriverInputs boost;
  boost.throttle = 0.3f;
  boost.nitro = true;
  // The capacity is in seconds of use: holding the button for half of it leaves half the bottle.
  t.Hold(boost, t.car->nitroCapacity / 2);
  EXPECT_TRUE(t.car->nitroActive());
  EXPECT_NEAR(t.car->nitroLeft(), t.car->nitroCapacity / 2, 0.1f);
  // Dry, it stays out while the button is held and the bottle fills again, until it holds enough.
  t.Hold(boost, t.car->nitroCapacity / 2 + 0.5f);
  EXPECT_FALSE(t.car->nitroActive());
  // The second hold spends its first part emptying the bottle; the remaining 0.5 seconds refill
  // it, even with the button still down.
  EXPECT_NEAR(t.car->nitroLeft(), 0.5f * t.car->nitroRefillRate, 0.02f);
  const float dry = t.car->nitroLeft();
  // Empty inputs release the button, so two more seconds add twice the refill rate to what was
  // there.
  t.Hold({}, 2);
  EXPECT_NEAR(t.car->nitroLeft(), dry + 2 * t.car->nitroRefillRate, 0.02f);
}

TEST(Driving, BrakesStopTheCarFromHundredInAPlausibleDistance) {
  CarOnTrack t(LongGround());
  t.Settle();
  DriverInputs full;
  full.throttle = 1;
  DriveUntil(
      t, full, [&] { return t.car->speed() >= 100; }, 15);
  const engine::Vec3 from = t.position();
  DriverInputs brake;
  brake.brake = 1;
  const float seconds = DriveUntil(
      t, brake, [&] { return t.car->speed() < 1; }, 10);
  EXPECT_LT(seconds, 5.0f);
  EXPECT_LT(Distance(from, t.position()), 60.0f);
  // The lower bound catches brakes that stop the car implausibly short.
  EXPECT_GT(Distance(from, t.position()), 25.0f);
}

TEST(Driving, SteeringTurnsTheWayItIsAsked) {
  for (float steer : {0.5f, -0.5f}) {
    CarOnTrack t(LongGround());
    t.Settle();
    DriverInputs cruise;
    cruise.throttle = 0.6f;
    DriveUntil(
        t, cruise, [&] { return t.car->speed() >= 50; }, 10);
    const float before = Heading(*t.car);
    DriverInputs turn;
    turn.throttle = 0.3f;
    turn.steer = steer;
    // A condition that is never true makes this a fixed turn of 2 seconds.
    DriveUntil(
        t, turn, [] { return false; }, 2);
    const float turned = (Heading(*t.car) - before) * engine::kRadToDeg;
    // Multiplying by `steer` folds both directions into one check: 70 degrees at 0.5 and -70 at
    // -0.5 both give 35. As the factor is a half, the car must turn more than 60 degrees, and a
    // turn the wrong way comes out negative.
    EXPECT_GT(turned * steer, 30.0f) << "steer " << steer << " turned " << turned;
    EXPECT_FALSE(t.car->isDrifting()) << "steer " << steer;
  }
}

TEST(Driving, WithoutControlTheCarHoldsItsBrakes) {
  CarOnTrack t(LongGround());
  t.Settle();
  DriverInputs full;
  full.throttle = 1;
  DriveUntil(
      t, full, [&] { return t.car->speed() >= 60; }, 10);
  // The driver goes on asking for full throttle below, so the stop can only come from the lost
  // control.
  t.car->canControl = false;
  DriveUntil(
      t, full, [&] { return t.car->speed() < 0.5f; }, 6);
  // DriveUntil also returns when its 6 seconds run out, so the speed is checked again.
  EXPECT_LT(t.car->speed(), 0.5f);
  // And it stays put: no creeping off, no reverse gear from the held brake.
  const engine::Vec3 stopped = t.position();
  DriveUntil(
      t, full, [] { return false; }, 2);
  EXPECT_LT(Distance(stopped, t.position()), 0.05f);
}

TEST(Driving, HeadlightsFollowTheLowBeamFlag) {
  CarOnTrack t;
  engine::Transform* lights = t.car->transform().Find("Headlights");
  ASSERT_NE(lights, nullptr);
  const auto lamps = lights->gameObject().GetComponentsInChildren<engine::Light>(true);
  ASSERT_EQ(lamps.size(), 2u);
  // Counts afresh on each call, over the lamps gathered once above.
  const auto lit = [&] {
    return std::count_if(lamps.begin(), lamps.end(), [](engine::Light* l) { return l->enabled(); });
  };
  t.e.Step(CarOnTrack::kFrame);
  EXPECT_EQ(lit(), 0);
  t.car->lowBeamHeadlights = true;
  // The flag gets one frame to reach the lamps before they are counted.
  t.e.Step(CarOnTrack::kFrame);
  EXPECT_EQ(lit(), 2);
  t.car->lowBeamHeadlights = false;
  t.e.Step(CarOnTrack::kFrame);
  EXPECT_EQ(lit(), 0);
}

}  // namespace
}  // namespace vehicle_test
