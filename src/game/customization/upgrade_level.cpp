/*
 * Moves one controller setting between its stock value and a maximum according to a stored level.
 * Initialize reads the stock value before Apply first overwrites the setting, and UpdateStats
 * computes from it, so Initialize has to run first.
 */
#include "game/customization/upgrade_level.hpp"

#include "game/customization/mod_keys.hpp"

namespace customization {

float LevelValue(float stock, float maximum, int32_t level) {
  const float t = engine::Clamp(static_cast<float>(level) / static_cast<float>(kMaxUpgradeLevel), 0, 1);
  // With stock 400, maximum 750 and level 2, t is 0.4 and the result is 400 + 350 x 0.4 = 540.
  return stock + (maximum - stock) * t;
}

vehicle::VehicleController* UpgradeLevel::carController() {
  if (!carController_) carController_ = GetComponentInParent<vehicle::VehicleController>(true);
  return carController_.get();
}

void UpgradeLevel::setLevel(int32_t level) {
  if (level <= kMaxUpgradeLevel) level_ = level;
}

void UpgradeLevel::Initialize() {
  vehicle::VehicleController* car = carController();
  if (!car) return;
  // Here -1 means not read yet; without the test, a second Initialize would take an already raised
  // value for stock.
  if (stock_ == -1) stock_ = car->*setting_;
  setLevel(engine().preferences().GetInt(mod_keys::KeyOf(*this, levelKey_), 0));
  Apply(*car);
}

void UpgradeLevel::UpdateStats() {
  vehicle::VehicleController* car = carController();
  if (!car) return;
  Apply(*car);
  engine().preferences().SetInt(mod_keys::KeyOf(*this, levelKey_), level_);
}

void UpgradeLevel::OnFrame() {
  const vehicle::VehicleController* car = carController();
  // Lifts the maximum to a setting found above it; with stock 900 and maximum 750, each level
  // would otherwise lower the value.
  if (car && maximum_ < car->*setting_) maximum_ = car->*setting_;
}

void UpgradeLevel::Apply(vehicle::VehicleController& car) const {
  car.*setting_ = LevelValue(stock_, maximum_, level_);
}

}  // namespace customization
