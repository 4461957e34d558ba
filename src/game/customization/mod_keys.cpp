/*
 * Builds preference keys by plain joining, with the car's name looked up from a component, so
 * renaming a car's object leaves its stored values behind under the old keys.
 */
#include "game/customization/mod_keys.hpp"

#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace mod_keys {

std::string PerCar(std::string_view vehicle, std::string_view suffix) {
  std::string key;
  key.reserve(vehicle.size() + suffix.size());
  key.append(vehicle).append(suffix);
  return key;
}

std::string Numbered(std::string_view prefix, int32_t number) {
  return std::string(prefix) + std::to_string(number);
}

std::string VehicleName(const engine::Component& part) {
  // The controller's object wins over the root, so a car placed below another object keeps its own
  // name.
  if (const auto* car = part.GetComponentInParent<vehicle::VehicleController>(true)) return car->objectName();
  return part.transform().root()->gameObject().name();
}

std::string KeyOf(const engine::Component& part, std::string_view suffix) {
  return PerCar(VehicleName(part), suffix);
}

}  // namespace mod_keys
