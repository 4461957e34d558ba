/*
 * Runs a map shop on the stored "money" balance. Start loads the balance and the owned list and
 * hides the locks of owned maps; a purchase changes both, earnMoney the balance alone. ShowMoney
 * prints the money member, not the preference.
 */
#include "game/profile/MapController.hpp"

#include "game/hud/label_text.hpp"
#include "game/hud/number_text.hpp"
#include "game/profile/Map.hpp"
#include "game/profile/owned_maps.hpp"
#include "game/profile/preference_keys.hpp"

std::string FormatMoney(float money) { return FormatF0(money) + "$"; }

void MapController::OnStarted() {
  money = engine().preferences().GetFloat(keys::kMoney, 0);
  ShowMoney();
  ownedMaps = LoadOwnedMaps();
  HideOwnedMapLocks(mapLockButtons, ownedMaps);
}

void MapController::buyMap(engine::GameObject* lock) {
  Map* map = MapOfLock(lock, "MapController on '" + objectName() + "'");
  if (!map) return;
  engine::Preferences& prefs = engine().preferences();
  money = prefs.GetFloat(keys::kMoney, 0);
  // Checked against the balance just read from the store. An exact match buys: 1500 covers a price
  // of 1500 and leaves 0.
  if (money < static_cast<float>(map->mapPrice)) {
    localization::Show(messageText.get(), {kRefusal});
    return;
  }
  money -= static_cast<float>(map->mapPrice);
  prefs.WriteTogether([&] {
    prefs.SetFloat(keys::kMoney, money);
    RecordOwnedMap(*lock, *map, ownedMaps);
  });
  ShowMoney();
}

void MapController::earnMoney(float m) {
  money += m;
  ShowMoney();
  engine().preferences().SetFloat(keys::kMoney, money);
}

void MapController::ShowMoney() { ShowText(moneyText.get(), FormatMoney(money)); }
