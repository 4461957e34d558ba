/*
 * Reads the menu manager's index and the stored choice afresh each late frame, so nothing has to
 * notify the caption when either changes.
 */
#include "content/menu/shown_car_label.hpp"

#include "game/hud/label_text.hpp"
#include "game/menu/KZ_MainMenuManager.hpp"
#include "game/profile/KZ_PlayerCars.hpp"
#include "game/profile/preference_keys.hpp"
#include "platform/localization/localization.hpp"

namespace content {

void ShownCarLabel::OnLateFrame() {
  const KZ_MainMenuManager* manager = menu.get();
  const auto catalogue = KZ_PlayerCars::Instance();
  if (!manager || !catalogue) return;
  const int32_t shown = manager->selectedPlayerCarIndex;
  // An index outside the catalogue leaves both texts as they were.
  if (shown < 0 || static_cast<size_t>(shown) >= catalogue->playerCars.size()) return;
  ShowText(carName.get(), catalogue->playerCars[static_cast<size_t>(shown)].car->name());
  int32_t stored = engine().preferences().GetInt(keys::kSelectedPlayerCarIndex, 0);
  // With five cars, a stored 7 counts as 0, so the mark goes with the first car.
  if (stored < 0 || static_cast<size_t>(stored) >= catalogue->playerCars.size()) stored = 0;  // as the race does
  const bool selected = stored == shown;
  localization::Show(selectedMark.get(), selected ? localization::Words{kSelectedKey} : localization::Words{});
}

}  // namespace content
