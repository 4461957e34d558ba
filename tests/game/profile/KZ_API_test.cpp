/*
 * Checks the player's stored coins and diamonds and the lists of unlocked items, reading through
 * KZ_API and looking at the preferences behind it. A balance with no stored key reads as its start
 * value, and a change writes the result and then raises one event. Results are held inside the
 * int32 range, though they may go below zero. Unlocks depend on whether a key is present, not on
 * its value.
 */
#include "game/profile/KZ_API.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/profile/KZ_Settings.hpp"
#include "game/profile/profile_fixture.hpp"
#include "platform/engine/resources/asset_folder.hpp"

namespace {

using engine::Prefs;

// Counts raises of the class-wide event and notes the diamonds a handler sees, for one test.
class CoinsChangedSpy {
 public:
  // The handler reads the balance while the event is being raised, so the value it notes shows
  // whether the new balance was stored first.
  CoinsChangedSpy()
      : id_(KZ_API::OnPlayerCoinsChanged.Subscribe(
            [this] { diamondsSeen.push_back(KZ_API::GetDiamond()); })) {}
  // The event belongs to the class and outlives the spy. A subscription left behind would call a
  // handler holding a dangling `this` in a later test.
  ~CoinsChangedSpy() { KZ_API::OnPlayerCoinsChanged.Unsubscribe(id_); }
  CoinsChangedSpy(const CoinsChangedSpy&) = delete;
  CoinsChangedSpy& operator=(const CoinsChangedSpy&) = delete;

  std::vector<int32_t> diamondsSeen;

 private:
  // Declared after `diamondsSeen`, so the list the handler writes to exists before the
  // subscription is made.
  engine::SubscriptionId id_;
};

TEST_F(ProfileTest, FreshInstallReadsTheStartBalancesAndStoresNothingUntilAChange) {
  EXPECT_EQ(KZ_API::GetCurrency(), 10000);
  EXPECT_EQ(KZ_API::GetDiamond(), 1);
  EXPECT_EQ(Prefs().size(), 0u);
  EXPECT_TRUE(KZ_API::GetUnlockedVehicles().empty());

  // Adding nothing still stores the balance: the start value 10000 is read, 0 added and 10000
  // written. The default of -1 tells a stored value from an absent key.
  KZ_API::AddCurrency(0);
  EXPECT_EQ(Prefs().GetInt("Currency", -1), 10000);
  EXPECT_FALSE(Prefs().HasKey("Diamond"));
}

TEST_F(ProfileTest, SpendingPastTheBalanceIsNotRefused) {
  KZ_API::ConsumeCurrency(15000);
  EXPECT_EQ(Prefs().GetInt("Currency"), -5000);
  EXPECT_EQ(KZ_API::GetCurrency(), -5000);
}

TEST_F(ProfileTest, EveryChangeRaisesTheEventOnceAfterStoring) {
  CoinsChangedSpy spy;
  KZ_API::AddDiamond(1);
  KZ_API::ConsumeDiamond(1);
  EXPECT_EQ(spy.diamondsSeen, (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(Prefs().GetInt("Diamond", -1), 1);
}

// A rich player's race reward once wrapped the balance round to a debt of two billion.
TEST_F(ProfileTest, BalancesStopAtTheEndsOfTheInt32RangeWithOneWarningEachARun) {
  struct Case {
    int32_t stored;
    void (*change)(int32_t);
    int32_t by;
    int32_t expected;
  };
  engine::LogCapture log;
  // The third case takes away INT32_MIN, which is 0 + 2147483648, one past the top, so it stops at
  // INT32_MAX. The last lands exactly on INT32_MAX and needs no stop.
  for (const Case& c : {Case{INT32_MAX - 100, &KZ_API::AddCurrency, 942120, INT32_MAX},
                        Case{INT32_MIN, &KZ_API::ConsumeCurrency, 1, INT32_MIN},
                        Case{0, &KZ_API::ConsumeCurrency, INT32_MIN, INT32_MAX},
                        Case{INT32_MAX, &KZ_API::AddCurrency, INT32_MAX, INT32_MAX},
                        Case{INT32_MAX - 1, &KZ_API::AddCurrency, 1, INT32_MAX}}) {
    Prefs().SetInt("Currency", c.stored);
    c.change(c.by);
    EXPECT_EQ(KZ_API::GetCurrency(), c.expected) << c.stored << " changed by " << c.by;
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Currency\" 2147483547 changed by 942120 stops at 2147483647"));
  // Diamonds have a warning of their own, which brings the count to two. The addition after it
  // gives exactly -1, inside the range, and adds none.
  Prefs().SetInt("Diamond", INT32_MIN);
  KZ_API::ConsumeDiamond(INT32_MAX);
  EXPECT_EQ(KZ_API::GetDiamond(), INT32_MIN);
  KZ_API::AddDiamond(INT32_MAX);
  EXPECT_EQ(KZ_API::GetDiamond(), -1);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

TEST_F(ProfileTest, AStoredBalanceRulesOverTheStartBalance) {
  auto settings = std::make_shared<KZ_Settings>();
  settings->startCurrency = 250;
  resources.Register("Settings", settings);
  EXPECT_EQ(KZ_API::GetCurrency(), 250);
  Prefs().SetInt("Currency", 40);
  EXPECT_EQ(KZ_API::GetCurrency(), 40);
}

// The settings asset is required, but its absence must not take the game down.
TEST_F(ProfileTest, WithoutASettingsAssetBalancesReadTheBuiltInStartValues) {
  engine::AssetFolder empty;
  resources.SetAssetDirectory(empty.path());
  engine::LogCapture capture;
  EXPECT_EQ(KZ_API::GetCurrency(), 10000);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "KZ_API: no settings asset"));
  EXPECT_EQ(KZ_API::GetDiamond(), 1);
  KZ_API::AddCurrency(5);
  EXPECT_EQ(Prefs().GetInt("Currency"), 10005);
}

// Paint 9 and wheel 49 are the last that count; 10 and 50 fall outside. The lists run by number
// and not by the order of storing, and paint 9 is listed although it holds 0.
TEST_F(ProfileTest, UnlockedPaintsAndWheelsAreThePresentKeysInTheirRange) {
  for (const char* key : {"OwnedColor3", "OwnedColor0", "OwnedColor10", "OwnedWheel49", "OwnedWheel50"})
    Prefs().SetInt(key, 1);
  Prefs().SetInt("OwnedColor9", 0);
  Prefs().SetInt("OwnedWheel12", 1);
  EXPECT_EQ(KZ_API::GetUnlockedPaints(),
            (std::vector<std::string>{"OwnedColor0", "OwnedColor3", "OwnedColor9"}));
  EXPECT_EQ(KZ_API::GetUnlockedWheels(), (std::vector<std::string>{"OwnedWheel12", "OwnedWheel49"}));
}

TEST_F(ProfileTest, ACarKeyHoldingZeroStillCountsAsUnlocked) {
  Prefs().SetInt("CoupeOwned", 0);
  EXPECT_EQ(KZ_API::GetUnlockedVehicles(), std::vector<std::string>{"CoupeOwned"});
}

}  // namespace
