/*
 * Turns a wheel number into wheels on the car and keeps that number in the preferences. Initialize
 * has to come first, because it finds the controller that Fit needs: it then fits the stored
 * number through CheckWheel. UpdateWheel stores a new number and fits it at once.
 */
#include "game/customization/KZ_VehicleUpgrade_WheelManager.hpp"

#include <string>

#include "game/customization/mod_keys.hpp"
#include "game/profile/KZ_SelectableWheels.hpp"

namespace customization {

bool FitCatalogueWheel(vehicle::VehicleController& car, int32_t wheelIndex) {
  const auto catalogue = KZ_SelectableWheels::Instance();
  // With four wheels in the catalogue, 0 to 3 pass, while -1 and 4 are refused before anything on
  // the car changes.
  if (!catalogue || wheelIndex < 0 || static_cast<size_t>(wheelIndex) >= catalogue->wheels.size()) return false;
  vehicle::ChangeWheels(car, *catalogue->wheels[static_cast<size_t>(wheelIndex)].wheel, true);
  return true;
}

}  // namespace customization

void KZ_VehicleUpgrade_WheelManager::Fit(int32_t wheelIndex) {
  // Without a controller this returns silently; the warning is for a car whose number was refused.
  if (!carController || customization::FitCatalogueWheel(*carController, wheelIndex)) return;
  engine::Log().Warning("'" + carController->objectName() + "': the wheel catalogue has no wheel " +
                        std::to_string(wheelIndex) + "; the car keeps its wheels");
}

void KZ_VehicleUpgrade_WheelManager::Initialize() {
  carController = GetComponentInParent<vehicle::VehicleController>(true);
  CheckWheel();
}

int32_t KZ_VehicleUpgrade_WheelManager::SelectedWheel() const {
  return engine::Prefs().GetInt(mod_keys::KeyOf(*this, mod_keys::kSelectedWheel), -1);
}

void KZ_VehicleUpgrade_WheelManager::CheckWheel() {
  const int32_t stored = SelectedWheel();
  if (stored != -1) Fit(stored);
}

void KZ_VehicleUpgrade_WheelManager::UpdateWheel(int32_t wheelIndex) {
  engine().preferences().SetInt(mod_keys::KeyOf(*this, mod_keys::kSelectedWheel), wheelIndex);
  // -1 is stored but fits nothing, so the wheels now on the car stay on.
  if (wheelIndex != -1) Fit(wheelIndex);
}
