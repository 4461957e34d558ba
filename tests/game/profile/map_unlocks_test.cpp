// Map unlocks and coin rewards: the "ownedMaps" list and its comma rule, buying maps with coins
// (AddCoins) or with the controller's own "money" (MapController), the locks hidden after a restart,
// and the rewarded video's diamond whether or not the video was watched to the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/hud/KZ_InfoDisplayer.hpp"
#include "game/profile/AddCoins.hpp"
#include "game/profile/AddCoinsWithButton.hpp"
#include "game/profile/KZ_API.hpp"
#include "game/profile/Map.hpp"
#include "game/profile/MapController.hpp"
#include "game/profile/owned_maps.hpp"
#include "game/profile/preference_keys.hpp"
#include "platform/ads/ads.hpp"
#include "profile_fixture.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Splitting on commas and joining again must give back the same text, empty pieces included:
// "Dunes,,Peak" is three names, the middle one empty.
TEST(OwnedMaps, TheListRoundTripsThroughTheCommaJoinedText) {
  const struct {
    const char* stored;
    std::vector<std::string> names;
  } cases[] = {{"Dunes", {"Dunes"}},
               {"Dunes,Harbour,Peak", {"Dunes", "Harbour", "Peak"}},
               {"", {""}},  // an empty piece is a name too
               {",Peak", {"", "Peak"}},
               {"Dunes,,Peak", {"Dunes", "", "Peak"}}};
  for (const auto& c : cases) {
    EXPECT_EQ(mapsStringToList(c.stored), c.names) << c.stored;
    EXPECT_EQ(mapsListToString(c.names), c.stored) << c.stored;
  }
  // An empty list joins to the same text as a list of one empty name, and reading that text gives
  // the latter. An empty list therefore does not survive the round trip.
  EXPECT_EQ(mapsListToString({}), "");
}

// A scene with the popup layer and one lock per map; each test adds the controller it exercises.
class MapShopTest : public ProfileTest {
 protected:
  MapShopTest() {
    auto& popups = e.CreateObject("Popups").AddComponent<KZ_InfoDisplayer>();
    engine::GameObject& popup = e.CreateObject("Not Enough Money Popup");
    // Hidden at the start, so a test that finds the popup active knows that the shop opened it.
    popup.SetActive(false);
    popups.notEnoughMoney = &popup;
    popups.notEnoughMoneyDescText = &e.CreateObject("Description").AddComponent<engine::Text>();
    for (const auto& [name, price] : {std::pair{"Dunes", 20000}, std::pair{"Harbour", 5000}}) {
      engine::GameObject& lock = e.CreateObject(std::string(name) + " Lock");
      auto& map = lock.AddComponent<Map>();
      map.mapName = name;
      map.mapPrice = price;
      // The order fixes the indices the tests use: lock 0 is Dunes at 20000, lock 1 is Harbour at
      // 5000.
      locks.emplace_back(&lock);
    }
  }
  engine::GameObject* Lock(int i) { return locks[static_cast<size_t>(i)].get(); }
  // Adds a shop of the given type and runs one frame. The locks are handed over before the step,
  // because by the end of it the shop has hidden those of maps already owned.
  template <class Shop>
  Shop& Start() {
    auto& shop = e.CreateObject("Shop").AddComponent<Shop>();
    shop.mapLockButtons = locks;
    e.Step(kFrame);
    return shop;
  }
  std::string Shortfall() { return e.FindFirst<KZ_InfoDisplayer>()->notEnoughMoneyDescText->text; }

  std::vector<engine::Handle<engine::GameObject>> locks;
};

TEST_F(MapShopTest, CoinsBuyMapsInOrderAndARestartHidesTheirLocks) {
  auto& shop = Start<AddCoins>();
  EXPECT_TRUE(Lock(0)->activeSelf() && Lock(1)->activeSelf());  // a fresh install owns none
  // Enough for both maps: 30000 less 5000 for Harbour and 20000 for Dunes leaves 5000. The stored
  // list keeps the order of buying, not that of the locks.
  e.preferences().SetInt(keys::kCurrency, 30000);
  shop.Buy(Lock(1));
  EXPECT_EQ(e.preferences().GetString(keys::kOwnedMaps), "Harbour");
  shop.Buy(Lock(0));
  EXPECT_EQ(e.preferences().GetString(keys::kOwnedMaps), "Harbour,Dunes");
  EXPECT_EQ(KZ_API::GetCurrency(), 5000);
  EXPECT_FALSE(Lock(0)->activeSelf() || Lock(1)->activeSelf());

  // Shown again by hand, so that only the new shop, reading the stored list, can account for their
  // being hidden afterwards.
  Lock(0)->SetActive(true);
  Lock(1)->SetActive(true);
  Start<AddCoins>();  // the next visit
  EXPECT_FALSE(Lock(0)->activeSelf() || Lock(1)->activeSelf());
}

TEST_F(MapShopTest, TooFewCoinsShowTheShortfallAndBuyNothing) {
  auto& shop = Start<AddCoins>();
  e.preferences().SetInt(keys::kCurrency, 15000);
  shop.Buy(Lock(0));
  // The popup shows what is missing, 20000 - 15000 = 5000, not the price. The spaces belong to the
  // expected text.
  EXPECT_EQ(Shortfall(), "-  5000 ");
  EXPECT_TRUE(e.FindFirst<KZ_InfoDisplayer>()->notEnoughMoney->activeSelf());
  EXPECT_EQ(KZ_API::GetCurrency(), 15000);
  EXPECT_FALSE(e.preferences().HasKey(keys::kOwnedMaps));
  EXPECT_TRUE(Lock(0)->activeSelf());
}

TEST_F(MapShopTest, TheMapControllerSpendsItsOwnMoneyAndRefusesWhatItCannotPay) {
  auto& controller = Start<MapController>();
  auto& message = e.CreateObject("Message").AddComponent<engine::Text>();
  auto& money = e.CreateObject("Money").AddComponent<engine::Text>();
  controller.messageText = &message;
  controller.moneyText = &money;
  controller.buyMap(Lock(1));  // "money" absent: nothing to pay with
  EXPECT_EQ(message.text, "You don't have enough coins to buy this map");
  EXPECT_TRUE(Lock(1)->activeSelf());
  EXPECT_FALSE(e.preferences().HasKey(keys::kOwnedMaps));

  // The label rounds to a whole number while the preference keeps the fraction: 6499.6 shows as
  // "6500$". After Harbour's 5000 is paid, 1499.6 is stored and "1500$" shown, so the price comes
  // off the exact amount and not off the figure on the label.
  controller.earnMoney(6499.6f);
  EXPECT_EQ(money.text, "6500$");
  EXPECT_FLOAT_EQ(e.preferences().GetFloat(keys::kMoney), 6499.6f);
  controller.buyMap(Lock(1));
  EXPECT_FALSE(Lock(1)->activeSelf());
  EXPECT_EQ(e.preferences().GetString(keys::kOwnedMaps), "Harbour");
  EXPECT_FLOAT_EQ(e.preferences().GetFloat(keys::kMoney), 1499.6f);
  EXPECT_EQ(money.text, "1500$");
  EXPECT_EQ(KZ_API::GetCurrency(), 10000);  // the coin balance is another purse
}

TEST_F(MapShopTest, ARewardedVideoPaysOneDiamondWatchedToTheEndOrSkipped) {
  auto& shop = Start<AddCoins>();
  // The cast is to a reference, so it throws std::bad_cast and fails the test if the ads run on
  // any other kind of device.
  auto& device = dynamic_cast<ads::NullAdsDevice&>(ads::Ads().device());
  for (const bool completes : {true, false}) {
    device.rewardedVideosComplete = completes;
    const int32_t before = KZ_API::GetDiamond();
    // No frame is stepped before the balance is read, so with this device the diamond has to be
    // paid by the time the call returns.
    shop.ShowRewardedVideo();
    EXPECT_EQ(KZ_API::GetDiamond(), before + 1) << completes;
  }
  EXPECT_EQ(device.rewardedVideosShown(), 2);
}

TEST_F(MapShopTest, TheBalanceButtonsAddAndTakeWithoutAnyCheck) {
  auto& shop = Start<AddCoins>();
  auto& buttons = e.CreateObject("Buttons").AddComponent<AddCoinsWithButton>();
  // Each row gives the balances after its press, and the rows build on one another from the start
  // values of 10000 coins and 1 diamond. Two presses of 5000 empty the purse, and the next takes
  // 10 more and leaves -10, so neither balance stops at zero. A row moved or removed shifts the
  // figures expected in those after it.
  const struct {
    // A plain function pointer is enough because the lambdas capture nothing. Both components are
    // passed in, and a row uses the one whose button it presses.
    void (*press)(AddCoins&, AddCoinsWithButton&);
    int32_t coins, diamonds;
  } steps[] = {{[](AddCoins& s, AddCoinsWithButton&) { s.ConsumeMoneyy5000(); }, 5000, 1},
               {[](AddCoins& s, AddCoinsWithButton&) { s.ConsumeMoneyy5000(); }, 0, 1},
               {[](AddCoins& s, AddCoinsWithButton&) { s.ConsumeMoneyy(); }, -10, 1},
               {[](AddCoins& s, AddCoinsWithButton&) { s.ConsumeDiamondss(); }, -10, 0},
               {[](AddCoins& s, AddCoinsWithButton&) { s.ConsumeDiamondss(); }, -10, -1},
               {[](AddCoins& s, AddCoinsWithButton&) { s.AddDiamondss(); }, -10, 0},
               {[](AddCoins& s, AddCoinsWithButton&) { s.AddMoneyy5000(); }, 4990, 0},
               {[](AddCoins&, AddCoinsWithButton& b) { b.AddMoneyy2500(); }, 7490, 0},
               {[](AddCoins&, AddCoinsWithButton& b) { b.AddMoneyy3000(); }, 10490, 0},
               {[](AddCoins&, AddCoinsWithButton& b) { b.AddMoneyy5000(); }, 15490, 0}};
  for (const auto& step : steps) {
    step.press(shop, buttons);
    EXPECT_EQ(KZ_API::GetCurrency(), step.coins);
    EXPECT_EQ(KZ_API::GetDiamond(), step.diamonds);
  }
}

}  // namespace
