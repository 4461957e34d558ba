/*
 * Ownership is read straight from the preferences on each frame and each click, with no flag
 * cached in the item. The price is likewise looked up in the catalogue on every call, so the label
 * and the charge follow the same source. OnClick routes to Buy or to the garage's wheel change
 * depending on the key.
 */
#include "game/customization/KZ_UIModificationWheel.hpp"

#include "game/customization/KZ_ModHandler.hpp"
#include "game/customization/mod_keys.hpp"
#include "game/customization/shown_manager.hpp"
#include "game/profile/KZ_API.hpp"
#include "game/profile/KZ_SelectableWheels.hpp"
#include "game/profile/preference_keys.hpp"
#include "game/profile/shortfall_popup.hpp"

std::string OwnedWheelKey(int32_t wheelIndex) { return mod_keys::Numbered(keys::kOwnedWheel, wheelIndex); }

int32_t KZ_UIModificationWheel::wheelPrice() const {
  const auto catalogue = KZ_SelectableWheels::Instance();
  // With four wheels, indexes 0 to 3 pass, while 4 and -1 give 0.
  if (!catalogue || wheelIndex < 0 || static_cast<size_t>(wheelIndex) >= catalogue->wheels.size()) return 0;
  return catalogue->wheels[static_cast<size_t>(wheelIndex)].price;
}

void KZ_UIModificationWheel::OnFrame() {
  engine::Preferences& prefs = engine::Prefs();
  const std::string key = OwnedWheelKey(wheelIndex);
  const int32_t price = wheelPrice();
  if (price <= 0) prefs.SetInt(key, 1);
  const KZ_VehicleUpgrade_WheelManager* shown = customization::ShownManager(shown_);
  ShowUnlocked(prefs.HasKey(key), shown && shown->SelectedWheel() == wheelIndex, price);
}

void KZ_UIModificationWheel::OnClick() {
  // Asking the preferences directly means a key stored since the last frame already counts.
  if (!engine::Prefs().HasKey(OwnedWheelKey(wheelIndex))) return Buy();
  if (KZ_ModHandler* garage = KZ_ModHandler::Instance()) garage->ChangeWheels(wheelIndex);
}

void KZ_UIModificationWheel::Buy() {
  const int32_t price = wheelPrice();
  // A balance equal to the price is enough.
  if (KZ_API::GetCurrency() < price) return ShowShortfall(price);
  if (KZ_ModHandler* garage = KZ_ModHandler::Instance()) garage->BuyProperty(price, OwnedWheelKey(wheelIndex));
}
