#pragma once
// How the shops take coins and diamonds. A purchase is one group of preference writes (the price off
// the balance and whatever the purchase stores: an ownership key, a level, a fitted part), so a
// game killed part-way keeps all of it or none: never a free item, never money for nothing. A
// purchase the balance does not cover takes nothing, so the balance never drops below zero; and one
// the profile could not save (a full disk, a file another program holds) takes nothing either, and
// the scene's information popup says so.
#include <cstdint>
#include <functional>

namespace shop {

enum class Currency { Coins, Diamonds };

// Runs `grant` and takes `price` of `currency` together, if the balance covers the price; a price of
// 0 or less takes nothing. `grant` returns whether it gave anything: when it did not (an upgrade
// already at its top level) nothing is taken either. Returns whether the price was taken (or the
// item was free and granted) and saved.
bool Purchase(int32_t price, const std::function<bool()>& grant, Currency currency = Currency::Coins);

}  // namespace shop
