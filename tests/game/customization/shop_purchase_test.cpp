/*
 * Checks shop::Purchase from two sides: a table of balances and prices on the profile fixture's
 * store, and a store whose group commit fails. In both, the price and whatever the grant callback
 * writes must be kept together or not at all, so the tests read the balance and the granted key
 * after each call. The second test also follows the failure out to the player, through the
 * coins-changed event and the info popup, whose text must follow a change of language.
 */
#include "game/customization/shop_purchase.hpp"

#include <gtest/gtest.h>

#include "content/assets.hpp"
#include "game/hud/KZ_InfoDisplayer.hpp"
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
  // The cases share one store, so each sets its own balance and removes the key an earlier case
  // granted; a leftover Thing would look like a grant by a refused purchase.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs().SetInt("Currency", c.balance);
    Prefs().DeleteKey("Thing");
    const bool bought = shop::Purchase(c.price, [&] {
      if (c.grants) Prefs().SetInt("Thing", 1);
      return c.grants;
    });
    EXPECT_EQ(bought, c.bought);
    EXPECT_EQ(KZ_API::GetCurrency(), c.balanceAfter);
    EXPECT_EQ(Prefs().HasKey("Thing"), c.bought);
  }
}

// A profile that keeps single changes but saves no group, as on a full disk or with the file held.
class GroupsNotSaved final : public engine::PreferenceBackend {
 public:
  std::vector<std::pair<std::string, engine::PreferenceValue>> LoadAll() override { return {}; }
  void Upsert(std::string_view, const engine::PreferenceValue&) override {}
  void Erase(std::string_view) override {}
  void EraseAll() override {}
  // This false is the only failure the backend reports.
  bool CommitTogether() override { return false; }
};

TEST(ShopPurchase, APurchaseThatIsNotSavedTakesNothingAndThePopupSaysSoInThePlayersLanguage) {
  engine::Engine e({.preferences = std::make_unique<engine::Preferences>(std::make_unique<GroupsNotSaved>())});
  content::RegisterAssets(e);
  e.Get<engine::Resources>().SetAssetDirectory(SIDEWAYS_ASSET_DIR);
  auto& popups = e.CreateObject("Popups").AddComponent<KZ_InfoDisplayer>();
  engine::GameObject& info = e.CreateObject("Info");
  info.SetActive(false);
  popups.info = &info;
  popups.infoDescText = &info.AddComponent<engine::Text>();
  std::vector<int32_t> balancesSeen;
  // The sum covers both passes: untouched balances give 100 + 100 = 200, while a price of 40 still
  // taken from either would give 160.
  const engine::SubscriptionId spy = KZ_API::OnPlayerCoinsChanged.Subscribe(
      [&] { balancesSeen.push_back(KZ_API::GetCurrency() + KZ_API::GetDiamond()); });

  for (const shop::Currency currency : {shop::Currency::Coins, shop::Currency::Diamonds}) {
    SCOPED_TRACE(currency == shop::Currency::Coins ? "coins" : "diamonds");
    Prefs().SetInt("Currency", 100);
    Prefs().SetInt("Diamond", 100);
    info.SetActive(false);
    balancesSeen.clear();
    EXPECT_FALSE(shop::Purchase(40, [&] {
      Prefs().SetInt("Thing", 1);
      return true;
    }, currency));
    EXPECT_EQ(KZ_API::GetCurrency(), 100);
    EXPECT_EQ(KZ_API::GetDiamond(), 100);
    EXPECT_FALSE(Prefs().HasKey("Thing"));
    ASSERT_FALSE(balancesSeen.empty());
    // Only the last reading counts, so a notification while the price was taken is allowed if
    // another follows the undo.
    EXPECT_EQ(balancesSeen.back(), 200) << "the balance labels read the balances again";
    EXPECT_TRUE(info.activeSelf());
    EXPECT_EQ(popups.infoDescText->text, "Could not save: nothing was bought, nothing was taken");
  }
  // The handler refers to the local balancesSeen, so it must go before the test returns.
  KZ_API::OnPlayerCoinsChanged.Unsubscribe(spy);
  e.Get<localization::Localization>().SelectLocale(1);
  EXPECT_EQ(popups.infoDescText->text, "Speichern fehlgeschlagen: nichts gekauft, nichts abgebucht");
  // Text passed in as data replaces the translated message, so the switch back to locale 0 must
  // not translate it.
  popups.ShowInfo(" ", "-  40 ", InfoType::NotEnoughMoney);
  popups.ShowInfo(" ", "-  40 ", InfoType::Info);
  e.Get<localization::Localization>().SelectLocale(0);
  EXPECT_EQ(popups.infoDescText->text, "-  40 ") << "a description given as data stays";
}

}  // namespace

