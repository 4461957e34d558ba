// A purchase is all or nothing: its two writes reach the store as one group, and a child process
// that buys car after car into a profile file until it is killed with SIGKILL leaves a file that
// owns exactly the cars it paid for.
#include "game/menu/car_purchase.hpp"

#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/profile/KZ_PlayerCars.hpp"
#include "game/profile/preference_keys.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/prefs/open_preferences.hpp"
#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace {

constexpr int32_t kStartCoins = 1'000'000;
constexpr int kReports = 300;

SelectablePlayerCars Car(int n) {
  return {std::make_shared<engine::Template>("Car" + std::to_string(n), [](engine::GameObject&) {}), 1, 0};
}

// The child: buys Car0, Car1, ... for one coin each, reporting each purchase once it has returned.
[[noreturn]] void BuyUntilKilled(const std::string& path) {
  engine::EngineOptions options;
  options.preferences = engine::OpenPreferences(path);
  engine::Engine e(std::move(options));
  e.preferences().SetInt(keys::kCurrency, kStartCoins);
  for (int n = 0;; ++n) {
    if (!BuyCarFor(Car(n), CarCurrency::Coins)) _exit(1);
    const std::string line = std::to_string(n) + "\n";
    if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(1);
  }
}

// Writes down what reaches the store, in order.
class RecordingBackend final : public engine::PreferenceBackend {
 public:
  explicit RecordingBackend(std::vector<std::string>& record) : record_(record) {}
  std::vector<std::pair<std::string, engine::PreferenceValue>> LoadAll() override { return {}; }
  void Upsert(std::string_view key, const engine::PreferenceValue&) override { record_.emplace_back(key); }
  void Erase(std::string_view key) override { record_.push_back("erase " + std::string(key)); }
  void EraseAll() override { record_.emplace_back("erase all"); }
  bool BeginTogether() override {
    record_.emplace_back("begin");
    return true;
  }
  bool CommitTogether() override {
    record_.emplace_back("commit");
    return true;
  }

 private:
  std::vector<std::string>& record_;
};

TEST(CarPurchase, OwnershipAndPriceReachTheStoreAsOneGroup) {
  for (const CarCurrency currency : {CarCurrency::Coins, CarCurrency::Diamonds}) {
    std::vector<std::string> record;
    engine::Engine e({.preferences = std::make_unique<engine::Preferences>(std::make_unique<RecordingBackend>(record))});
    const bool coins = currency == CarCurrency::Coins;
    e.preferences().SetInt(coins ? keys::kCurrency : keys::kDiamond, 100);
    record.clear();
    ASSERT_TRUE(BuyCarFor({Car(0).car, 40, coins ? 0 : 30}, currency));
    const std::string balance(coins ? keys::kCurrency : keys::kDiamond);
    EXPECT_EQ(record, (std::vector<std::string>{"begin", "Car0Owned", balance, "commit"}));
  }
}

TEST(CarPurchaseKill, AKilledPurchaseLeavesTheCarBothOwnedAndPaidForOrNeither) {
  test_support::TempDir dir;
  const std::string path = dir.File("profile.db");
  test_support::ChildProcess buyer([&]() -> int { BuyUntilKilled(path); }, test_support::ChildProcess::Capture::Stdout);
  const test_support::KilledWriter run = test_support::KillAfterReports(buyer, kReports);
  ASSERT_EQ(run.last + 1, kReports) << "the buyer stopped early";
  ASSERT_TRUE(run.killed);

  engine::Engine e({.preferences = engine::OpenPreferences(path)});
  int owned = 0;
  while (e.preferences().HasKey(Car(owned).OwnershipKey())) ++owned;
  EXPECT_GE(owned, kReports);  // every reported purchase survived
  EXPECT_FALSE(e.preferences().HasKey(Car(owned + 1).OwnershipKey()));
  // The balance paid for exactly the cars owned: no car owned unpaid, no coin taken for nothing.
  EXPECT_EQ(e.preferences().GetInt(keys::kCurrency), kStartCoins - owned);
}

}  // namespace
