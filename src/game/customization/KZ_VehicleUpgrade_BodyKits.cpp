/*
 * Spoiler repainting and the per-car record of fitted neon colours are added here to the shared
 * kit behaviour.
 */
#include "game/customization/KZ_VehicleUpgrade_BodyKits.hpp"

void KZ_VehicleUpgrade_SpoilerManager::Paint(engine::Color newColor) {
  for (const auto& part : parts())
    if (part) part->UpdatePaint(newColor);
}

const std::string* KZ_VehicleUpgrade_NeonManager::ColourKey(int32_t part) const {
  // Position is the part number, so 3 is yellow and 5 is white; the members are declared in
  // another order.
  const std::string* colourKeys[] = {&red, &green, &blue, &yellow, &orange, &white};
  if (part < 0 || part >= static_cast<int32_t>(std::size(colourKeys))) return nullptr;
  return colourKeys[part];
}

void KZ_VehicleUpgrade_NeonManager::OnFitted() {
  if (const std::string* colour = ColourKey(selectedIndex()))
    engine().preferences().SetInt(mod_keys::KeyOf(*this, *colour), 1);
}
