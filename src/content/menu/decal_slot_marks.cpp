#include "content/menu/decal_slot_marks.hpp"

#include "game/customization/KZ_ModHandler.hpp"
#include "game/customization/KZ_UI_PartItem.hpp"
#include "game/customization/KZ_VehicleUpgrade_Decal.hpp"

namespace content {

void DecalSlotMarks::OnLateFrame() {
  const auto* decals = customization::ShownManager<KZ_VehicleUpgrade_DecalManager>();
  const int32_t chosen = decals ? decals->selectedIndex : -1;
  for (size_t slot = 0; slot < slots.size(); ++slot)
    if (engine::Image* image = slots[slot].get())
      image->color = static_cast<int32_t>(slot) == chosen ? KZ_ModHandler::kChosenButtonColor : idleColor;
}

}  // namespace content
