#include "game/customization/KZ_UIModificationUpgrade.hpp"

#include "game/customization/KZ_ModApplier.hpp"
#include "game/customization/KZ_VehicleUpgrade_Levels.hpp"
#include "game/customization/KZ_ModHandler.hpp"
#include "game/customization/price_tag.hpp"
#include "game/customization/shop_purchase.hpp"
#include "game/profile/KZ_API.hpp"

namespace {

// The level the car has right now. The manager's mirrors trail a raise by a frame, so the charge
// for a raise is decided on this, never on a mirror: a second click within that frame must not pay
// for a level that is already the top one.
int32_t CurrentLevel(const KZ_VehicleUpgrade_UpgradeManager& upgrades, UpgradeClass kind) {
  const engine::GameObject& car = upgrades.gameObject();
  switch (kind) {
    case UpgradeClass::Speed:
      if (auto* engine = car.GetComponentInChildren<KZ_VehicleUpgrade_Engine>()) return engine->engineLevel();
      break;
    case UpgradeClass::Handling:
      if (auto* handling = car.GetComponentInChildren<KZ_VehicleUpgrade_Handling>()) return handling->handlingLevel();
      break;
    case UpgradeClass::Brake:
      if (auto* brake = car.GetComponentInChildren<KZ_VehicleUpgrade_Brake>()) return brake->brakeLevel();
      break;
  }
  return customization::kMaxUpgradeLevel;  // no such upgrade: nothing to raise
}

}  // namespace

void KZ_UIModificationUpgrade::OnCreated() { priceImage = FindTagAbove(priceLabel.get()); }

void KZ_UIModificationUpgrade::OnEnabled() { applier = ShownCarApplier(); }

int32_t KZ_UIModificationUpgrade::MirroredLevel() const {
  KZ_ModApplier* car = applier.get();
  KZ_VehicleUpgrade_UpgradeManager* upgrades = car ? car->upgradeManager() : nullptr;
  if (!upgrades) return 0;
  switch (upgradeClass) {
    case UpgradeClass::Speed: return upgrades->engineLevel;
    case UpgradeClass::Handling: return upgrades->handlingLevel;
    case UpgradeClass::Brake: return upgrades->brakeLevel;
  }
  return 0;
}

void KZ_UIModificationUpgrade::OnFrame() {
  fullyUpgraded = MirroredLevel() > customization::kMaxUpgradeLevel - 1;
  ShowPriceTag(priceLabel.get(), priceImage.get(), fullyUpgraded, "garage.upgraded", upgradePrice);
}

void KZ_UIModificationUpgrade::OnClick() {
  if (KZ_API::GetCurrency() >= upgradePrice && !fullyUpgraded) Buy();
}

void KZ_UIModificationUpgrade::Buy() {
  if (KZ_API::GetCurrency() < upgradePrice || MirroredLevel() > customization::kMaxUpgradeLevel - 1) return;
  KZ_ModHandler* garage = KZ_ModHandler::Instance();
  KZ_ModApplier* car = applier.get();
  KZ_VehicleUpgrade_UpgradeManager* upgrades = car ? car->upgradeManager() : nullptr;
  if (!garage || !upgrades) return;
  shop::Purchase(upgradePrice, [&] {
    const int32_t before = CurrentLevel(*upgrades, upgradeClass);
    if (before >= customization::kMaxUpgradeLevel) return false;
    switch (upgradeClass) {
      case UpgradeClass::Speed: garage->UpgradeSpeed(); break;
      case UpgradeClass::Handling: garage->UpgradeHandling(); break;
      case UpgradeClass::Brake: garage->UpgradeBrake(); break;
    }
    return CurrentLevel(*upgrades, upgradeClass) != before;
  });
}
