/*
 * Ownership lives in the preferences under the key OwnedColorKey builds, and the item keeps only a
 * cached copy in `unlocked`. OnStarted fixes the number that key is built from, so it has to run
 * before the frame and click handlers. OnFrame refreshes the cache, and OnClick reads it to choose
 * between Buy and painting through the garage.
 */
#include "game/customization/KZ_UIModificationColor.hpp"

#include <cmath>
#include <string>

#include "game/customization/KZ_ModHandler.hpp"
#include "game/customization/body_color.hpp"
#include "game/customization/shown_manager.hpp"
#include "game/customization/mod_keys.hpp"
#include "game/profile/KZ_API.hpp"
#include "game/profile/preference_keys.hpp"
#include "game/profile/shortfall_popup.hpp"

std::string OwnedColorKey(int32_t colorIndex) { return mod_keys::Numbered(keys::kOwnedColor, colorIndex); }

void KZ_UIModificationColor::OnStarted() {
  UnlockableItem::OnStarted();
  colorIndex = static_cast<int32_t>(_pickedColor);
}

void KZ_UIModificationColor::OnFrame() {
  engine::Preferences& prefs = engine::Prefs();
  const std::string key = OwnedColorKey(colorIndex);
  // `unlocked` keeps this from storing the key on every frame; if the key ever disappears, the
  // next frame writes it again.
  if (colorPrice <= 0 && !unlocked) {
    prefs.SetInt(key, 1);
    unlocked = true;
  }
  unlocked = prefs.HasKey(key);
  ShowUnlocked(unlocked, unlocked && Fitted(), colorPrice);
}

// The car's colour as chosen, shade for shade: the paint's alpha (Orange's 1.5) never shows.
bool KZ_UIModificationColor::Fitted() {
  const KZ_VehicleUpgrade_PaintManager* manager = customization::ShownManager(shown_);
  if (!manager) return false;
  // Channels match within 0.0001: 0.50005 counts as 0.5, 0.5002 does not.
  constexpr float kSameShade = 1e-4f;
  const engine::Color car = customization::StoredBodyColor(*manager), paint = PaintColor(_pickedColor);
  return std::abs(car.r - paint.r) < kSameShade && std::abs(car.g - paint.g) < kSameShade &&
         std::abs(car.b - paint.b) < kSameShade;
}

void KZ_UIModificationColor::OnClick() {
  if (!unlocked) return Buy();
  if (KZ_ModHandler* garage = KZ_ModHandler::Instance()) garage->Paint(PaintColor(_pickedColor));
}

void KZ_UIModificationColor::Buy() {
  if (KZ_API::GetCurrency() < colorPrice) return ShowShortfall(colorPrice);
  // `unlocked` is not set here; OnFrame turns it on once the key exists.
  if (KZ_ModHandler* garage = KZ_ModHandler::Instance()) garage->BuyProperty(colorPrice, OwnedColorKey(colorIndex));
}
