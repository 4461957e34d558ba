/*
 * Runs the buying and fitting steps shared by the shop's part items, while the virtual methods
 * answer for each kind. Enabling or fitting an item leads to CheckPurchase, which refreshes
 * `purchased`, and the frame handler reads that flag for the mark. The neon and decal items at the
 * end supply their own ownership rules.
 */
#include "game/customization/KZ_UI_PartItem.hpp"

#include "game/audio/kz_create_audio_source.hpp"
#include "game/customization/KZ_ModApplier.hpp"
#include "game/customization/fitted_mark.hpp"
#include "game/customization/shop_purchase.hpp"
#include "game/profile/KZ_API.hpp"
#include "game/profile/preference_keys.hpp"
#include "game/profile/shortfall_popup.hpp"

using customization::ShownManager;

std::string DecalOwnedKey(int32_t design) { return mod_keys::Numbered(keys::kOwnedDecal, design); }

void KZ_UI_PartItem::OnEnabled() { CheckPurchase(); }

// Every frame, not only after this item's own fit: fitting another item of the kind takes the mark.
void KZ_UI_PartItem::OnFrame() { customization::ShowFittedMark(fittedMark, purchased && Fitted()); }

void KZ_UI_PartItem::CheckPurchase() {
  const bool owned = Owned();
  // A sticky item stays owned after another one of its kind replaces it in the stored selection;
  // the others can drop back to not owned.
  purchased = OwnershipSticks() ? purchased || owned : owned;
  if (engine::GameObject* button = buyButton.get()) button->SetActive(!purchased);
  if (engine::Text* text = priceText.get()) text->text = purchased ? "" : std::to_string(price);
}

void KZ_UI_PartItem::FitWithoutCharge() {
  Fit(false);
  CheckPurchase();
}

void KZ_UI_PartItem::Buy() {
  // Without a manager there is nothing to fit, so leave before any coins are taken.
  if (!HasManager()) return;
  if (purchased || Owned()) return FitWithoutCharge();
  const int32_t coins = KZ_API::GetCurrency();
  // With 3000 coins and a price of 5000, the popup gets 2000.
  if (coins < price) return ShowShortfall(price - coins);
  const bool bought = shop::Purchase(price, [this] {
    // The flag makes a decal design store its ownership; body-kit items ignore it.
    Fit(true);
    return true;
  });
  if (!bought) return;
  CheckPurchase();
  if (purchaseSound)
    KZ_CreateAudioSource::NewAudioSource(&gameObject(), purchaseSound->name(), 0, 0, 1, purchaseSound, false, true,
                                         true);
}

void KZ_UI_Neon::OnEnabled() {
  if (auto* manager = ShownManager<KZ_VehicleUpgrade_NeonManager>())
    if (const std::string* colour = manager->ColourKey(index)) key = *colour;
  // The base call checks ownership through Owned, which reads `key`, so the key has to be filled
  // in first.
  BodyKitItem::OnEnabled();
}
bool KZ_UI_Neon::Owned() const {
  if (index == -1) return true;
  auto* manager = ShownManager<KZ_VehicleUpgrade_NeonManager>();
  return manager && !key.empty() && engine::Prefs().HasKey(mod_keys::KeyOf(*manager, key));
}

void KZ_UI_SetDecal::SetDecal() { FitWithoutCharge(); }
bool KZ_UI_SetDecal::HasManager() const { return ShownManager<KZ_VehicleUpgrade_DecalManager>() != nullptr; }
// The none design (-1) clears the slot, so like every family's none item it is always owned.
bool KZ_UI_SetDecal::Owned() const { return index == -1 || engine::Prefs().HasKey(DecalOwnedKey(index)); }
bool KZ_UI_SetDecal::Fitted() {
  const KZ_VehicleUpgrade_DecalManager* manager = ShownManager<KZ_VehicleUpgrade_DecalManager>(shown_);
  const KZ_VehicleUpgrade_Decal* slot = manager ? manager->SelectedSlot() : nullptr;
  // The none item (-1) matches an empty slot, but without a slot nothing counts as fitted.
  return slot && slot->lastSelected == index;
}
void KZ_UI_SetDecal::Fit(bool bought) {
  if (bought) engine::Prefs().SetInt(DecalOwnedKey(index), 1);
  if (auto* manager = ShownManager<KZ_VehicleUpgrade_DecalManager>()) manager->SetDecalMaterial(index);
}
