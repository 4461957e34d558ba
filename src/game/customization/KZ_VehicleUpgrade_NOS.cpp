/*
 * Ties the controller's nitro switch to the per-car key: Initialize turns the key's presence into
 * nosState, and UpdateStats pushes nosState out to the controller and the preferences.
 */
#include "game/customization/KZ_VehicleUpgrade_NOS.hpp"

#include "game/customization/mod_keys.hpp"

vehicle::VehicleController* KZ_VehicleUpgrade_NOS::carController() {
  if (!_carController) _carController = GetComponentInParent<vehicle::VehicleController>(true);
  return _carController.get();
}

void KZ_VehicleUpgrade_NOS::Initialize() {
  // Only the key's presence counts, so a stored 0 would enable nitro as well.
  nosState = engine().preferences().HasKey(mod_keys::KeyOf(*this, mod_keys::kNOS));
  if (vehicle::VehicleController* car = carController()) car->nitroEnabled = nosState;
}

void KZ_VehicleUpgrade_NOS::UpdateStats() {
  vehicle::VehicleController* car = carController();
  if (!car) return;
  car->nitroEnabled = nosState;
  if (nosState) engine().preferences().SetInt(mod_keys::KeyOf(*this, mod_keys::kNOS), 1);
}
