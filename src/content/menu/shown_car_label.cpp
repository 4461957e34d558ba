#include "content/menu/shown_car_label.hpp"

#include "game/hud/label_text.hpp"
#include "game/menu/KZ_MainMenuManager.hpp"
#include "game/profile/KZ_PlayerCars.hpp"
#include "game/profile/preference_keys.hpp"

namespace content {

void ShownCarLabel::OnLateFrame() {
  const KZ_MainMenuManager* manager = menu.get();
  const auto catalogue = KZ_PlayerCars::Instance();
  if (!manager || !catalogue) return;
  const int32_t shown = manager->selectedPlayerCarIndex;
  if (shown < 0 || static_cast<size_t>(shown) >= catalogue->playerCars.size()) return;
  ShowText(carName.get(), catalogue->playerCars[static_cast<size_t>(shown)].car->name());
  const bool selected = engine().preferences().GetInt(keys::kSelectedPlayerCarIndex, 0) == shown;
  ShowText(selectedMark.get(), selected ? kSelectedText : "");
}

}  // namespace content
