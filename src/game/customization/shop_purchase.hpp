#pragma once
// How the garage's shop takes coins. A purchase is one group of preference writes (the price off
// the balance and whatever the purchase stores: an ownership key, a level, a fitted part), so a
// game killed part-way keeps all of it or none: never a free item, never money for nothing. And
// a purchase the balance does not cover takes nothing, so the balance never drops below zero.
#include <cstdint>
#include <functional>

namespace shop {

// Runs `grant` and takes `price` coins together, if the balance covers the price; a price of 0
// or less takes nothing. `grant` returns whether it gave anything: when it did not (an upgrade
// already at its top level) no coins are taken either. Returns whether the coins were taken
// (or the item was free and granted).
bool Purchase(int32_t price, const std::function<bool()>& grant);

}  // namespace shop
