/*
 * Checks the balance, then runs the grant and the charge in one write group, in that order, so a
 * grant that gives nothing leaves the balance alone.
 */
#include "game/customization/shop_purchase.hpp"

#include "game/profile/KZ_API.hpp"
#include "platform/engine/engine.hpp"

namespace shop {

bool Purchase(int32_t price, const std::function<bool()>& grant) {
  // A price of -50 becomes a charge of 0, which skips the balance check and the deduction.
  const int32_t charge = price > 0 ? price : 0;
  if (charge > 0 && KZ_API::GetCurrency() < charge) {
    engine::Log().Info("Purchase of " + std::to_string(charge) + " coins refused: the balance is " +
                       std::to_string(KZ_API::GetCurrency()));
    return false;
  }
  bool bought = false;
  engine::Prefs().WriteTogether([&] {
    if (!grant()) return;
    if (charge > 0) KZ_API::ConsumeCurrency(charge);
    bought = true;
  });
  return bought;
}

}  // namespace shop
