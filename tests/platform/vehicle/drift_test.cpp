// The drifting flag: never on a straight, up for seconds through a corner the autopilot drifts,
// and steady (hysteresis) rather than flickering at the edges.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/vehicle/car_fixture.hpp"

namespace vehicle_test {
namespace {

using vehicle::DriftDetector;

TEST(DriftFlag, NeverRaisedDrivingStraightAtConstantSpeed) {
  vehicle::testing::TestTrackSpec plan;
  plan.groundSize = 2000;
  CarOnTrack t(plan);
  t.Settle();
  bool everDrifted = false;
  t.driver.script = [&](vehicle::VehicleController& car, float) {
    everDrifted = everDrifted || car.isDrifting();
    vehicle::DriverInputs in;
    in.throttle = engine::Clamp01((80 - car.speed()) * 0.1f + 0.3f);
    return in;
  };
  t.e.RunFor(20, CarOnTrack::kFrame);
  EXPECT_NEAR(t.car->speed(), 80, 3);
  EXPECT_FALSE(everDrifted);
}

// The autopilot on the test track with drifts asked for, watched every frame.
struct DriftRun {
  explicit DriftRun(float seconds) {
    t.car->SetDriver(nullptr);
    auto& pilot = t.car->gameObject().AddComponent<vehicle::Autopilot>();
    pilot.waypoints = t.track.waypoints;
    pilot.provokeDrifts = true;
    float run = 0;
    bool was = false;
    for (int i = 0; i < seconds / CarOnTrack::kFrame; ++i) {
      t.e.Step(CarOnTrack::kFrame);
      const bool now = t.car->isDrifting();
      if (now && !was) ++rises;
      if (!now && was) shortestSpell = std::min(shortestSpell, run);
      run = now ? run + CarOnTrack::kFrame : 0;
      longestSpell = std::max(longestSpell, run);
      float nearest = 1e9f;
      for (const engine::Vec3& p : t.track.waypoints) nearest = std::min(nearest, Distance(p, t.position()));
      farthestFromLine = std::max(farthestFromLine, nearest);
      was = now;
    }
    laps = pilot.laps();
  }
  CarOnTrack t;
  int rises = 0;
  int laps = 0;
  float longestSpell = 0;
  float shortestSpell = 1e9f;
  float farthestFromLine = 0;
};

TEST(DriftFlag, AutopilotDriftThroughACornerHoldsItForMoreThanTwoSeconds) {
  DriftRun run(45);
  EXPECT_GT(run.longestSpell, 2.0f);
  EXPECT_GE(run.laps, 1);
  // Every corner is drifted, and the car keeps to the track while doing it.
  EXPECT_GE(run.rises, 4);
  EXPECT_LT(run.farthestFromLine, 12.0f);
}

TEST(DriftFlag, DoesNotChatterThroughADrift) {
  DriftRun run(45);
  // Each corner raises it once or twice, and never for a flicker of a few frames.
  EXPECT_GT(run.shortestSpell, 0.25f);
}

TEST(DriftDetector, HysteresisAndConditions) {
  struct Step {
    float angle, speed;
    int grounded;
    bool drifting;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"rises past the on angle", {{0.15f, 60, 4, false}, {0.21f, 60, 4, true}}},
      {"either side", {{-0.21f, 60, 4, true}, {0.21f, 60, 4, true}}},
      {"stays up between off and on", {{0.3f, 60, 4, true}, {0.15f, 60, 4, true}, {0.11f, 60, 4, true}}},
      {"falls below the off angle", {{0.3f, 60, 4, true}, {0.09f, 60, 4, false}, {0.15f, 60, 4, false}}},
      {"too slow to rise", {{0.5f, 15, 4, false}}},
      {"falls when too slow", {{0.5f, 60, 4, true}, {0.5f, 15, 4, false}}},
      {"one wheel on the ground cannot raise it", {{0.5f, 60, 1, false}}},
      {"two wheels can", {{0.5f, 60, 2, true}}},
      {"spinning is not drifting", {{2.5f, 60, 4, false}}},
  };
  for (const Case& c : cases) {
    DriftDetector d;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      d.Update(1.0f / 60, s.angle, s.speed, s.grounded);
      EXPECT_EQ(d.isDrifting(), s.drifting) << c.name << ", step " << i;
    }
  }
}

TEST(DriftDetector, ShortHopKeepsTheFlagALongFlightDropsIt) {
  DriftDetector d;
  d.Update(0.1f, 0.5f, 60, 4);
  ASSERT_TRUE(d.isDrifting());
  d.Update(0.1f, 0.5f, 60, 0);
  d.Update(0.1f, 0.5f, 60, 0);
  EXPECT_TRUE(d.isDrifting());
  d.Update(0.2f, 0.5f, 60, 0);
  EXPECT_FALSE(d.isDrifting());
}

}  // namespace
}  // namespace vehicle_test
