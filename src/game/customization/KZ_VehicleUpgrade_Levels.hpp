#pragma once
// The four level upgrades, one per controller setting: engine (maximum engine torque), handling
// (traction-helper strength), brake (brake torque) and top speed (maximum speed). The upgrade
// manager initializes and raises the first three; the top-speed component only keeps its maximum
// up to date, as nothing in the game raises it.
#include "game/customization/mod_keys.hpp"
#include "game/customization/upgrade_level.hpp"

class KZ_VehicleUpgrade_Engine final : public customization::UpgradeLevel {
 public:
  KZ_VehicleUpgrade_Engine()
      : UpgradeLevel(mod_keys::kEngineLevel, &vehicle::VehicleController::maxEngineTorque, 750) {}
  int32_t engineLevel() const { return level(); }
  void setEngineLevel(int32_t value) { setLevel(value); }
  float defEngine() const { return stock_; }
  float maxEngine() const { return maximum_; }
  void setMaxEngine(float value) { maximum_ = value; }
};

class KZ_VehicleUpgrade_Handling final : public customization::UpgradeLevel {
 public:
  KZ_VehicleUpgrade_Handling()
      : UpgradeLevel(mod_keys::kHandlingLevel, &vehicle::VehicleController::tractionHelperStrength, 0.4f) {}
  int32_t handlingLevel() const { return level(); }
  void setHandlingLevel(int32_t value) { setLevel(value); }
  float defHandling() const { return stock_; }
  float maxHandling() const { return maximum_; }
  void setMaxHandling(float value) { maximum_ = value; }
};

class KZ_VehicleUpgrade_Brake final : public customization::UpgradeLevel {
 public:
  KZ_VehicleUpgrade_Brake()
      : UpgradeLevel(mod_keys::kBrakeLevel, &vehicle::VehicleController::brakeTorque, 4000) {}
  int32_t brakeLevel() const { return level(); }
  void setBrakeLevel(int32_t value) { setLevel(value); }
  float defBrake() const { return stock_; }
  float maxBrake() const { return maximum_; }
  void setMaxBrake(float value) { maximum_ = value; }
};

// Its maximum is 280 km/h on every car and not set per car.
class KZ_VehicleUpgrade_Speed final : public customization::UpgradeLevel {
 public:
  KZ_VehicleUpgrade_Speed() : UpgradeLevel(mod_keys::kSpeedLevel, &vehicle::VehicleController::maxSpeed, 280) {}
  int32_t speedLevel() const { return level(); }
  void setSpeedLevel(int32_t value) { setLevel(value); }
  float defSpeed() const { return stock_; }
  float maxSpeed() const { return maximum_; }
};
