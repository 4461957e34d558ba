#include "game/customization/KZ_VehicleUpgrade_BodyKits.hpp"

void KZ_VehicleUpgrade_SpoilerManager::Paint(engine::Color newColor) {
  for (const auto& part : parts())
    if (part) part->UpdatePaint(newColor);
}

void KZ_VehicleUpgrade_NeonManager::OnFitted() {
  const std::string* colourKeys[] = {&red, &green, &blue, &yellow, &orange, &white};
  const int32_t fitted = selectedIndex();
  if (fitted < 0 || fitted >= static_cast<int32_t>(std::size(colourKeys))) return;
  engine().preferences().SetInt(mod_keys::KeyOf(*this, *colourKeys[fitted]), 1);
}
