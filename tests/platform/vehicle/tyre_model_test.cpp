// The tyre curve: its peak, its slide, the friction ellipse between along and across, and friction
// falling with load.
#include "platform/vehicle/tyre_model.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace vehicle {
namespace {

TEST(TyreModel, CurvePeaksAtOneAndLevelsOffAtTheSlidingShare) {
  const TyreModel tyre;
  EXPECT_FLOAT_EQ(tyre.Curve(0), 0);
  EXPECT_NEAR(tyre.Curve(1), 1, 1e-4);
  EXPECT_LT(tyre.Curve(0.9f), tyre.Curve(1));
  EXPECT_LT(tyre.Curve(1.1f), tyre.Curve(1));
  EXPECT_NEAR(tyre.Curve(1000), tyre.slidingShare, 0.01);
  EXPECT_GT(tyre.Curve(3), tyre.slidingShare);
}

TEST(TyreModel, ForcesOpposeTheSlipAndShareOneFrictionEllipse) {
  const TyreModel tyre;
  const float load = tyre.referenceLoad;
  const float peak = tyre.Friction(load) * load;
  struct Case {
    const char* name;
    float slipRatio, slipAngle;
    float longitudinal, lateral;  // expected, as shares of the peak force
  };
  const Case cases[] = {
      {"rolling straight", 0, 0, 0, 0},
      {"spinning at the peak pushes forwards", tyre.peakSlipRatio, 0, 1, 0},
      {"locked slides", -1, 0, -tyre.Curve(1 / tyre.peakSlipRatio), 0},
      {"patch sliding right is pushed left", 0, tyre.peakSlipAngle, 0, -1},
      // Both at their peaks: one slip vector of length sqrt(2), shared equally.
      {"both", tyre.peakSlipRatio, tyre.peakSlipAngle, tyre.Curve(std::sqrt(2.0f)) / std::sqrt(2.0f),
       -tyre.Curve(std::sqrt(2.0f)) / std::sqrt(2.0f)},
  };
  for (const Case& c : cases) {
    const TyreForce f = tyre.Evaluate(load, c.slipRatio, c.slipAngle);
    EXPECT_NEAR(f.longitudinal / peak, c.longitudinal, 0.01) << c.name;
    EXPECT_NEAR(f.lateral / peak, c.lateral, 0.01) << c.name;
  }
  // Drive taken from the tyre leaves less grip sideways: the way a spinning rear lets go.
  const float cornering = std::abs(tyre.Evaluate(load, 0, 0.1f).lateral);
  EXPECT_LT(std::abs(tyre.Evaluate(load, 0.3f, 0.1f).lateral), cornering * 0.5f);
}

TEST(TyreModel, FrictionFallsWithLoadAndGripScales) {
  const TyreModel tyre;
  EXPECT_FLOAT_EQ(tyre.Friction(tyre.referenceLoad / 2), tyre.peakFriction);
  EXPECT_LT(tyre.Friction(tyre.referenceLoad * 2), tyre.peakFriction);
  EXPECT_GT(tyre.Friction(tyre.referenceLoad * 100), 0);
  const TyreForce heavy = tyre.Evaluate(tyre.referenceLoad * 2, 0, tyre.peakSlipAngle);
  const TyreForce light = tyre.Evaluate(tyre.referenceLoad, 0, tyre.peakSlipAngle);
  EXPECT_GT(std::abs(heavy.lateral), std::abs(light.lateral));
  EXPECT_LT(std::abs(heavy.lateral), 2 * std::abs(light.lateral));
  EXPECT_NEAR(tyre.Evaluate(tyre.referenceLoad, 0, 0.1f, 0.5f).lateral,
              tyre.Evaluate(tyre.referenceLoad, 0, 0.1f).lateral * 0.5f, 1);
  EXPECT_FLOAT_EQ(tyre.Evaluate(0, 0.2f, 0.2f).lateral, 0);
}

}  // namespace
}  // namespace vehicle
