/*
 * Colours the slot images from the manager's selectedIndex. Without a manager the choice is -1,
 * which no slot number equals, so the slots all turn idle; handles without an image are passed
 * over.
 */
#include "content/menu/decal_slot_marks.hpp"

#include "game/customization/KZ_ModHandler.hpp"
#include "game/customization/KZ_UI_PartItem.hpp"

namespace content {

void DecalSlotMarks::OnLateFrame() {
  if (!decals_ || !decals_->gameObject().activeInHierarchy())
    decals_ = customization::ShownManager<KZ_VehicleUpgrade_DecalManager>();
  const KZ_VehicleUpgrade_DecalManager* decals = decals_.get();
  const int32_t chosen = decals ? decals->selectedIndex : -1;
  for (size_t slot = 0; slot < slots.size(); ++slot)
    if (engine::Image* image = slots[slot].get())
      image->color = static_cast<int32_t>(slot) == chosen ? KZ_ModHandler::kChosenButtonColor : idleColor;
}

}  // namespace content
