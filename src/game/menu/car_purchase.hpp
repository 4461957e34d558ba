#pragma once
// Owning and buying the catalogue's cars. A car is owned when the int32 under its ownership key
// (the template's name, then "Owned") is exactly 1.
#include "game/customization/shop_purchase.hpp"

struct SelectablePlayerCars;

using CarCurrency = shop::Currency;

bool IsCarOwned(const SelectablePlayerCars& car);
void MarkCarOwned(const SelectablePlayerCars& car);

// Buys `car` for its price in `currency`. With too little of that currency the not-enough-money
// popup shows the shortfall and nothing changes (false). Otherwise the ownership and the balance
// are stored in one transaction (shop::Purchase), so a process killed part-way has bought the car or
// not, never one half of it, and a purchase the profile could not save is no purchase (false). A car
// already owned is not paid for again (true).
bool BuyCarFor(const SelectablePlayerCars& car, CarCurrency currency);
