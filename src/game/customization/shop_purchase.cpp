/*
 * Runs a purchase as one group of preference writes: the balance is checked first, then the grant
 * and the charge happen together inside WriteTogether. A failed save ends in SayNotSaved, which
 * refreshes coin displays and opens the popup, or logs an error when the scene has none.
 */
#include "game/customization/shop_purchase.hpp"

#include "game/customization/shop_texts.hpp"
#include "game/hud/KZ_InfoDisplayer.hpp"
#include "game/profile/KZ_API.hpp"
#include "platform/engine/engine.hpp"

namespace shop {
namespace {

// Nothing was taken: the balances read as before, and the player learns why nothing was bought.
void SayNotSaved() {
  if (KZ_API::OnPlayerCoinsChanged.HasSubscribers()) KZ_API::OnPlayerCoinsChanged.Raise();
  if (KZ_InfoDisplayer* popups = KZ_InfoDisplayer::Instance()) {
    popups->ShowInfo(localization::Words(shop_texts::kNotSaved), InfoType::Info);
    return;
  }
  engine::Log().Error("A purchase could not be saved, and no KZ_InfoDisplayer in the scene to say so");
}

}  // namespace

bool Purchase(int32_t price, const std::function<bool()>& grant, Currency currency) {
  const bool coins = currency == Currency::Coins;
  // A price of -50 becomes a charge of 0, which skips both the balance check and the deduction.
  const int32_t charge = price > 0 ? price : 0;
  const int32_t balance = coins ? KZ_API::GetCurrency() : KZ_API::GetDiamond();
  if (charge > 0 && balance < charge) {
    engine::Log().Info("Purchase of " + std::to_string(charge) + (coins ? " coins" : " diamonds") +
                       " refused: the balance is " + std::to_string(balance));
    return false;
  }
  bool bought = false;
  const bool saved = engine::Prefs().WriteTogether([&] {
    // Granting comes before charging, so a refused grant leaves the balance untouched and `bought`
    // false.
    if (!grant()) return;
    if (charge > 0) (coins ? KZ_API::ConsumeCurrency : KZ_API::ConsumeDiamond)(charge);
    bought = true;
  });
  if (!saved) SayNotSaved();
  // `bought` is set before the outcome of the save is known, so both must hold.
  return bought && saved;
}

}  // namespace shop
