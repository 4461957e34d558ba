#pragma once
// The body-kit and decal items of the garage shop, one family: a spoiler, siren, bumper, neon or
// decal design (`index`; -1 is the "none" item) sold for `price` coins and fitted to the shown car
// through its manager. Whenever the item is enabled (its panel opens) and after every fit it
// recomputes whether it is owned, and shows its buy control and price only while it is not. Every
// frame it shows its fitted mark while it is owned and the shown car wears it.
//   Buy            takes the price and fits the item; when the balance is short it shows the
//                  not-enough-money popup with the shortfall and changes nothing. An item already
//                  owned is fitted without charge.
//   Upgrade        fits the item without charge (SetDecal for a decal design)
//   CheckPurchase  recomputes `purchased` and the buy control
// What makes each member owned is its own (see the members).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/customization/KZ_VehicleUpgrade_BodyKits.hpp"
#include "game/customization/KZ_VehicleUpgrade_Decal.hpp"
#include "game/customization/mod_keys.hpp"
#include "game/customization/shown_manager.hpp"
#include "platform/engine/engine.hpp"

class KZ_UI_PartItem : public engine::Component {
 public:
  int32_t index = 0;
  int32_t price = 5000;
  bool purchased = false;  // set in the editor: the item is free
  engine::Handle<engine::GameObject> buyButton;  // optional
  engine::Handle<engine::Text> priceText;         // optional
  std::shared_ptr<const engine::AudioClip> purchaseSound;  // optional
  engine::Handle<engine::GameObject> fittedMark;  // optional

  void OnEnabled() override;
  void OnFrame() override;
  void Buy();
  void CheckPurchase();

 protected:
  // Whether the shown car's manager of this kind exists (its vehicle name then known).
  virtual bool HasManager() const = 0;
  // Whether this item counts as owned now, on the shown car.
  virtual bool Owned() const = 0;
  // Whether the shown car wears this item now (the none item: nothing of its kind).
  virtual bool Fitted() = 0;
  // Whether `purchased`, once set, stays set (spoilers, sirens, bumpers) or is recomputed.
  virtual bool OwnershipSticks() const { return true; }
  // Fits the item to the shown car and stores the choice; a decal design also stores its
  // ownership when `bought`.
  virtual void Fit(bool bought) = 0;

  // Fit(false), then CheckPurchase: what Upgrade and SetDecal do.
  void FitWithoutCharge();
};

namespace customization {

// A spoiler, siren, bumper or neon: fitted with its manager's Upgrade. Owned while the car's stored
// selection (V + `selectionKey`) holds it, or when it is `alwaysOwned` (the none item, or the
// stock bumper); once owned, the item remembers it for as long as it lives, on every car.
template <class Manager>
class BodyKitItem : public KZ_UI_PartItem {
 public:
  void Upgrade() { FitWithoutCharge(); }

 protected:
  BodyKitItem(std::string_view selectionKey, int32_t alwaysOwned)
      : selectionKey_(selectionKey), alwaysOwned_(alwaysOwned) {}

  bool HasManager() const override { return ShownManager<Manager>() != nullptr; }
  bool Owned() const override {
    if (index == alwaysOwned_) return true;
    Manager* manager = ShownManager<Manager>();
    if (!manager) return false;
    const std::string key = mod_keys::KeyOf(*manager, selectionKey_);
    return engine::Prefs().HasKey(key) && engine::Prefs().GetInt(key) == index;
  }
  void Fit(bool) override {
    if (Manager* manager = ShownManager<Manager>()) manager->Upgrade(index);
  }
  bool Fitted() override {
    const Manager* manager = ShownManager<Manager>(shown_);
    return manager && manager->selectedIndex() == index;
  }

 private:
  std::string_view selectionKey_;
  int32_t alwaysOwned_;
  engine::Handle<Manager> shown_;  // what Fitted reads every frame
};

}  // namespace customization

class KZ_UI_Spoiler final : public customization::BodyKitItem<KZ_VehicleUpgrade_SpoilerManager> {
 public:
  KZ_UI_Spoiler() : BodyKitItem(mod_keys::kSelectedSpoiler, -1) {}
};

class KZ_UI_Siren final : public customization::BodyKitItem<KZ_VehicleUpgrade_SirenManager> {
 public:
  KZ_UI_Siren() : BodyKitItem(mod_keys::kSelectedSiren, -1) {}
};

// The stock bumper 0 is always owned (and the none item -1 is sold).
class KZ_UI_Bumper final : public customization::BodyKitItem<KZ_VehicleUpgrade_BumperManager> {
 public:
  KZ_UI_Bumper() : BodyKitItem(mod_keys::kSelectedBumper, 0) {}
};

// Owned per colour per car, recomputed whenever asked: once a neon colour has been fitted on a car
// (the manager stores V + the colour key), it stays owned there.
class KZ_UI_Neon final : public customization::BodyKitItem<KZ_VehicleUpgrade_NeonManager> {
 public:
  KZ_UI_Neon() : BodyKitItem(mod_keys::kSelectedNeon, -1) {}
  void OnEnabled() override;

 protected:
  bool Owned() const override;
  bool OwnershipSticks() const override { return false; }

 private:
  std::string key;  // the neon colour key of this item, from the manager
};

// A decal design, owned on every car and slot once bought ("Decal_" + its number), fitted on the
// slot chosen with the garage's SetDecalIndex. The none design (-1) clears the slot and is owned.
class KZ_UI_SetDecal final : public KZ_UI_PartItem {
 public:
  void SetDecal();

 protected:
  bool HasManager() const override;
  bool Owned() const override;
  bool OwnershipSticks() const override { return false; }
  void Fit(bool bought) override;
  // The design on the slot SetDecalIndex chose.
  bool Fitted() override;

 private:
  engine::Handle<KZ_VehicleUpgrade_DecalManager> shown_;
};

// "Decal_" followed by the design number.
std::string DecalOwnedKey(int32_t design);
