/*
 * Runs shop::Purchase over a table of balances and prices. After each call it compares the
 * returned verdict, the currency KZ_API reports and the presence of the key the grant writes.
 */
#include "game/customization/shop_purchase.hpp"

#include <gtest/gtest.h>

#include "game/profile/KZ_API.hpp"
#include "game/profile/profile_fixture.hpp"

namespace {

using engine::Prefs;

TEST_F(ProfileTest, APurchaseTakesThePriceOnlyWhenTheBalanceCoversItAndTheGrantGaveSomething) {
  const struct {
    const char* name;
    int32_t balance;
    int32_t price;
    bool grants;
    bool bought;
    int32_t balanceAfter;
  } cases[] = {
      {"covered", 9000, 2500, true, true, 6500},
      {"exactly covered", 2500, 2500, true, true, 0},
      {"short by one", 2499, 2500, true, false, 2499},
      {"nothing to grant", 9000, 2500, false, false, 9000},
      {"free", 0, 0, true, true, 0},
      {"a negative price gives no coins", 100, -50, true, true, 100},
      {"a negative balance buys nothing", -10, 5, true, false, -10},
      {"but takes what is free", -10, 0, true, true, -10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs().SetInt("Currency", c.balance);
    // A key left by the row before would make a refused purchase look granted.
    Prefs().DeleteKey("Thing");
    const bool bought = shop::Purchase(c.price, [&] {
      if (c.grants) Prefs().SetInt("Thing", 1);
      return c.grants;
    });
    EXPECT_EQ(bought, c.bought);
    EXPECT_EQ(KZ_API::GetCurrency(), c.balanceAfter);
    // Where the balance is too small the grant would still set the key, so its absence shows that
    // the grant was not called.
    EXPECT_EQ(Prefs().HasKey("Thing"), c.bought);
  }
}

}  // namespace
