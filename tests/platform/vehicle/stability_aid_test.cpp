// The stability aid wears out with hard knocks and, once broken, says so and stops helping.
#include <gtest/gtest.h>

#include "platform/vehicle/car_fixture.hpp"

namespace vehicle_test {
namespace {

TEST(StabilityAid, CountsOnlyHardKnocksAndBreaksAtItsLimit) {
  vehicle::StabilityAid aid;
  aid.minimumImpact = 3;
  aid.damageLimit = 10;
  EXPECT_FALSE(aid.AddImpact(2.9f));
  EXPECT_FLOAT_EQ(aid.damage(), 0);
  EXPECT_FALSE(aid.AddImpact(6));
  EXPECT_FALSE(aid.broken());
  EXPECT_TRUE(aid.AddImpact(4));
  EXPECT_TRUE(aid.broken());
  EXPECT_FALSE(aid.AddImpact(50)) << "it breaks once";
  EXPECT_TRUE(aid.broken());
}

// The car driven into a wall at `kmh`.
struct WallCrash {
  explicit WallCrash(float damageLimit) {
    t.car->stabilityAid.damageLimit = damageLimit;
    engine::GameObject& wall = t.e.CreateObject("Wall");
    wall.transform().setPosition(t.track.startPosition + engine::Vec3{0, 1, 60});
    wall.AddComponent<engine::BoxCollider>(engine::Vec3{20, 3, 1});
    t.Settle();
    t.Hold({.throttle = 1}, 6);
  }
  CarOnTrack t;
};

TEST(StabilityAid, ACrashIntoAWallDamagesItAndCanBreakIt) {
  engine::LogCapture log;
  WallCrash tough(1000);
  EXPECT_GT(tough.t.car->stabilityAid.damage(), 5.0f);
  EXPECT_FALSE(tough.t.car->stabilityAidBroken());

  WallCrash fragile(5);
  EXPECT_TRUE(fragile.t.car->stabilityAidBroken());
  EXPECT_TRUE(log.Contains("Stability aid of 'Car' broken"));
}

TEST(StabilityAid, ImpactDamageIsSpeedChangeOfTheCar) {
  CarOnTrack t;
  t.car->stabilityAid.damageLimit = 20;
  t.car->AddImpactDamage(1200.0f * 12);  // N s on a 1,200 kg car: 12 m/s
  EXPECT_NEAR(t.car->stabilityAid.damage(), 12, 1e-3);
  EXPECT_FALSE(t.car->stabilityAidBroken());
  t.car->AddImpactDamage(1200.0f * 9);
  EXPECT_TRUE(t.car->stabilityAidBroken());
}

}  // namespace
}  // namespace vehicle_test
