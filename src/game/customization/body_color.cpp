/*
 * Reads and writes one colour per car through the vehicle package's preference helper, both times
 * with a key built from the part's car, so the parts below one controller share a single value.
 */
#include "game/customization/body_color.hpp"

#include "game/customization/mod_keys.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace customization {

engine::Color StoredBodyColor(const engine::Component& part) {
  return vehicle::PreferenceHelper::GetColor(part.engine().preferences(),
                                             mod_keys::KeyOf(part, mod_keys::kBodyColor), kUnpaintedBodyColor);
}

void StoreBodyColor(const engine::Component& part, engine::Color color) {
  vehicle::PreferenceHelper::SetColor(part.engine().preferences(), mod_keys::KeyOf(part, mod_keys::kBodyColor),
                                      color);
}

}  // namespace customization
