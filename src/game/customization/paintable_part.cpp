/*
 * Shows the stored body colour on a part and stores a new one, skipping both when index is -1, so
 * a part that takes no paint leaves the car's stored colour alone.
 */
#include "game/customization/paintable_part.hpp"

#include "game/customization/body_color.hpp"
#include "game/customization/material_slot.hpp"

namespace customization {

void PaintablePart::OnEnabled() {
  if (index == -1) return;
  color = StoredBodyColor(*this);
  if (bodyRenderer) SetMaterialColor(*bodyRenderer, index, color);
}

void PaintablePart::UpdatePaint(engine::Color newColor) {
  if (index == -1) return;
  if (bodyRenderer) SetMaterialColor(*bodyRenderer, index, newColor);
  StoreBodyColor(*this, newColor);
}

}  // namespace customization
