/*
 * Keeps car ownership as an int in the preference store and sells a car by handing shop::Purchase
 * the price and a callback that marks the car owned.
 */
#include "game/menu/car_purchase.hpp"

#include "game/profile/KZ_API.hpp"
#include "game/profile/KZ_PlayerCars.hpp"
#include "game/profile/shortfall_popup.hpp"

bool IsCarOwned(const SelectablePlayerCars& car) { return engine::Prefs().GetInt(car.OwnershipKey(), 0) == 1; }

void MarkCarOwned(const SelectablePlayerCars& car) { engine::Prefs().SetInt(car.OwnershipKey(), 1); }

bool BuyCarFor(const SelectablePlayerCars& car, CarCurrency currency) {
  if (IsCarOwned(car)) return true;  // never paid for twice
  const bool coins = currency == CarCurrency::Coins;
  const int32_t price = coins ? car.price : car.diamond;
  const int32_t balance = coins ? KZ_API::GetCurrency() : KZ_API::GetDiamond();
  if (balance < price) {
    // The popup gets only what is missing: a price of 500 against a balance of 320 gives 180.
    ShowShortfall(price - balance);
    return false;
  }
  return shop::Purchase(
      price,
      [&] {
        MarkCarOwned(car);
        return true;
      },
      currency);
}
