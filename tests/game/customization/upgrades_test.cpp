// The level upgrades on a car with all its managers: the level arithmetic for each kind, raising past
// the top, stored levels out of range, a stock value above the maximum and the manager's mirrors.
#include <gtest/gtest.h>

#include "dressed_car_fixture.hpp"
#include "game/customization/KZ_VehicleUpgrade_NOS.hpp"
#include "game/customization/mod_keys.hpp"

namespace customization_test {
namespace {

using Setting = float vehicle::VehicleController::*;

// One row: the level stored before the car wakes, the two ends of the range, and the value the
// setting must have afterwards.
struct LevelCase {
  const char* kind;  // the child of "Upgrades" and the key suffix's stem
  std::string_view key;
  Setting setting;
  float stock, maximum;
  int32_t storedLevel;
  float expected;
};

class UpgradeTest : public DressedCarTest {
 protected:
  // The results of both Find calls and of GetComponent are dereferenced unchecked, so the kind
  // must name an existing child of "Upgrades" that carries an upgrade.
  customization::UpgradeLevel& Upgrade(const DressedCar& car, const char* kind) {
    return *car.root->transform().Find("Upgrades")->Find(kind)->gameObject().GetComponent<customization::UpgradeLevel>();
  }
  // Each kind has its own setter for the maximum, so the casts pick the one that fits. An upgrade
  // of another type is left unchanged.
  void SetMaximum(customization::UpgradeLevel& upgrade, float maximum) {
    if (auto* u = dynamic_cast<KZ_VehicleUpgrade_Engine*>(&upgrade)) u->setMaxEngine(maximum);
    if (auto* u = dynamic_cast<KZ_VehicleUpgrade_Brake*>(&upgrade)) u->setMaxBrake(maximum);
    if (auto* u = dynamic_cast<KZ_VehicleUpgrade_Handling*>(&upgrade)) u->setMaxHandling(maximum);
  }
};

TEST_F(UpgradeTest, EachKindMovesItsSettingFromStockToMaximumInFifths) {
  const Setting torque = &vehicle::VehicleController::maxEngineTorque;
  const Setting brake = &vehicle::VehicleController::brakeTorque;
  const Setting helper = &vehicle::VehicleController::tractionHelperStrength;
  // The expected value is stock + level * (maximum - stock) / 5. The engine gains 250 / 5 = 50 a
  // level, so level 3 gives 650; the brake gains 600, so level 3 gives 2800; handling gains 0.06.
  const LevelCase cases[] = {
      {"Engine", mod_keys::kEngineLevel, torque, 500, 750, 0, 500},
      {"Engine", mod_keys::kEngineLevel, torque, 500, 750, 1, 550},
      {"Engine", mod_keys::kEngineLevel, torque, 500, 750, 2, 600},
      {"Engine", mod_keys::kEngineLevel, torque, 500, 750, 3, 650},
      {"Engine", mod_keys::kEngineLevel, torque, 500, 750, 4, 700},
      {"Engine", mod_keys::kEngineLevel, torque, 500, 750, 5, 750},
      {"Engine", mod_keys::kEngineLevel, torque, 500, 750, 9, 500},   // above 5: ignored
      {"Engine", mod_keys::kEngineLevel, torque, 500, 750, -2, 500},  // negative: the stock value
      {"Brake", mod_keys::kBrakeLevel, brake, 1000, 4000, 0, 1000},
      {"Brake", mod_keys::kBrakeLevel, brake, 1000, 4000, 1, 1600},
      {"Brake", mod_keys::kBrakeLevel, brake, 1000, 4000, 3, 2800},
      {"Brake", mod_keys::kBrakeLevel, brake, 1000, 4000, 5, 4000},
      {"Handling", mod_keys::kHandlingLevel, helper, 0.1f, 0.4f, 0, 0.1f},
      {"Handling", mod_keys::kHandlingLevel, helper, 0.1f, 0.4f, 1, 0.16f},
      {"Handling", mod_keys::kHandlingLevel, helper, 0.1f, 0.4f, 5, 0.4f},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " level " + std::to_string(c.storedLevel));
    prefs().DeleteAll();
    prefs().SetInt(mod_keys::PerCar("Coupe", c.key), c.storedLevel);
    // The car is built inactive so that its stock value and maximum are in place before SetActive
    // applies the stored level.
    DressedCar car = Build("Coupe", false);
    car.car->*c.setting = c.stock;
    SetMaximum(Upgrade(car, c.kind), c.maximum);
    car.root->SetActive(true);
    EXPECT_FLOAT_EQ(car.car->*c.setting, c.expected);
    // Level 9 is dropped and reads as 0, whereas -2 is still reported as -2 although the setting
    // stays at stock.
    EXPECT_EQ(Upgrade(car, c.kind).level(), c.storedLevel > 5 ? 0 : c.storedLevel);
    e.Destroy(car.root);
    e.RunFrames(1, kFrame);
  }
}

TEST_F(UpgradeTest, RaisingStepsOneLevelStoresItAndStopsAtFive) {
  DressedCar car = Build();
  auto* upgrades = car.applier->upgradeManager();
  ASSERT_NE(upgrades, nullptr);
  const float stock = car.car->maxEngineTorque;
  upgrades->UpgradeEngine();
  EXPECT_EQ(prefs().GetInt("CoupeEngineLevel", -1), 1);
  // One level is a fifth of the way from the stock torque this car came with to the maximum of
  // 750.
  EXPECT_FLOAT_EQ(car.car->maxEngineTorque, stock + (750 - stock) / 5);
  EXPECT_EQ(upgrades->engineLevel, 0) << "the mirror trails by a frame";
  e.RunFrames(1, kFrame);
  EXPECT_EQ(upgrades->engineLevel, 1);
  // From level 1, four of these six calls reach 5 and the last two must change nothing.
  for (int i = 0; i < 6; ++i) upgrades->UpgradeEngine();
  e.RunFrames(1, kFrame);
  EXPECT_EQ(upgrades->engineLevel, 5);
  EXPECT_EQ(prefs().GetInt("CoupeEngineLevel", -1), 5);
  EXPECT_FLOAT_EQ(car.car->maxEngineTorque, 750);

  // Brake is raised once and handling twice, so a level credited to the wrong kind would show in
  // the counts.
  upgrades->UpgradeBrake();
  upgrades->UpgradeHandling();
  upgrades->UpgradeHandling();
  e.RunFrames(1, kFrame);
  EXPECT_EQ(upgrades->brakeLevel, 1);
  EXPECT_EQ(upgrades->handlingLevel, 2);
  EXPECT_EQ(prefs().GetInt("CoupeHandlingLevel", -1), 2);
}

TEST_F(UpgradeTest, ReEnablingAppliesTheStoredLevelOnTheSameStockValue) {
  prefs().SetInt("CoupeEngineLevel", 2);
  DressedCar car = Build("Coupe", false);
  car.car->maxEngineTorque = 500;
  car.root->SetActive(true);
  EXPECT_FLOAT_EQ(car.car->maxEngineTorque, 600);
  car.root->SetActive(false);
  // If the stock value were read again on enabling, it would be 600, and level 4 would give 600 +
  // 4 * 150 / 5 = 720 instead of 700.
  prefs().SetInt("CoupeEngineLevel", 4);
  car.root->SetActive(true);
  EXPECT_FLOAT_EQ(car.car->maxEngineTorque, 700) << "stock 500 read once, not the upgraded 600";
}

TEST_F(UpgradeTest, AStockValueAboveTheMaximumRaisesTheMaximum) {
  DressedCar car = Build("Coupe", false);
  car.car->brakeTorque = 5000;
  car.root->SetActive(true);
  auto& brake = dynamic_cast<KZ_VehicleUpgrade_Brake&>(Upgrade(car, "Brake"));
  // The maximum is still 4000 straight after activation; it is lifted to the stock value in the
  // frame that follows.
  EXPECT_FLOAT_EQ(brake.maxBrake(), 4000);
  e.RunFrames(1, kFrame);
  EXPECT_FLOAT_EQ(brake.maxBrake(), 5000);
  car.applier->upgradeManager()->UpgradeBrake();
  // With both ends at 5000 a level adds nothing. Against the old maximum of 4000 the same level
  // would have weakened the brake to 4800.
  EXPECT_FLOAT_EQ(car.car->brakeTorque, 5000);
}

TEST_F(UpgradeTest, NitroFollowsThePresenceOfItsKey) {
  DressedCar car = Build();
  auto& nos = car.root->AddComponent<KZ_VehicleUpgrade_NOS>();
  nos.Initialize();
  EXPECT_FALSE(car.car->nitroEnabled);
  nos.nosState = true;
  // UpdateStats carries the flag over to the car and stores the key in the same call, without a
  // frame in between.
  nos.UpdateStats();
  EXPECT_TRUE(car.car->nitroEnabled);
  EXPECT_EQ(prefs().GetInt("CoupeNOS", 0), 1);
  nos.nosState = false;
  // Initialize takes the state from the stored key, so it overrides the flag cleared just before.
  nos.Initialize();
  EXPECT_TRUE(nos.nosState) << "the key, once stored, is never removed";
}

}  // namespace
}  // namespace customization_test
