/*
 * Repaints each live slot image every late frame by comparing its position in the list with the
 * decal manager's selected index.
 */
#include "content/menu/decal_slot_marks.hpp"

#include "game/customization/KZ_ModHandler.hpp"
#include "game/customization/shown_manager.hpp"

namespace content {

void DecalSlotMarks::OnLateFrame() {
  const KZ_VehicleUpgrade_DecalManager* decals = customization::ShownManager(decals_);
  // Without a manager, -1 matches no slot, so every button goes idle.
  const int32_t chosen = decals ? decals->selectedIndex : -1;
  for (size_t slot = 0; slot < slots.size(); ++slot)
    if (engine::Image* image = slots[slot].get())
      image->color = static_cast<int32_t>(slot) == chosen ? KZ_ModHandler::kChosenButtonColor : idleColor;
}

}  // namespace content
