/*
 * Reads and changes the two balances and lists ownership keys, all straight from the preference
 * store. A change reads the balance, or the start balance when no integer is stored, adds in 64
 * bits, holds the result inside int32, stores it and then notifies subscribers. The ownership
 * queries test only whether a key exists.
 */
#include "game/profile/KZ_API.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <set>
#include <string_view>
#include <variant>

#include "game/profile/KZ_PlayerCars.hpp"
#include "game/profile/KZ_Settings.hpp"
#include "game/profile/preference_keys.hpp"

namespace {

constexpr std::string_view kCurrencyKey = keys::kCurrency;
constexpr std::string_view kDiamondKey = keys::kDiamond;
constexpr int kPaintCount = 10;
constexpr int kWheelCount = 50;

// The balances that have met an end of the int32 range in this run.
struct SaturatedBalances final : engine::Module {
  explicit SaturatedBalances(engine::Engine&) {}
  // The set keeps views, not copies, so a key's text must live as long as the module; the callers
  // pass the constants above.
  std::set<std::string_view> keys;
};

// `balance` changed by `change`, held inside the int32 range; said once a run per balance.
int32_t Saturated(std::string_view key, int32_t balance, int64_t change) {
  // The sum is made in 64 bits because it could overflow in 32: 2147483000 plus 5000 is
  // 2147488000, held at 2147483647.
  const int64_t wanted = int64_t{balance} + change;
  const auto held = static_cast<int32_t>(
      std::clamp<int64_t>(wanted, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  // insert(key).second is true only the first time a key goes in, and the test before it keeps
  // ordinary changes from using up the one warning.
  if (held != wanted && engine::Engine::Current().Get<SaturatedBalances>().keys.insert(key).second)
    engine::Log().Warning("KZ_API: \"" + std::string(key) + "\" " + std::to_string(balance) + " changed by " +
                          std::to_string(change) + " stops at " + std::to_string(held));
  return held;
}

// The start balance from the settings asset. The asset is a required part of the build; should it
// be missing anyway, the balance reads the built-in default rather than bringing the game down.
int32_t StartBalance(int32_t KZ_Settings::*balance, std::string_view key) {
  // The member pointer picks the field, so one function serves both coins and diamonds.
  if (const auto settings = KZ_Settings::Instance()) return (*settings).*balance;
  const KZ_Settings& builtIn = KZ_Settings::Defaults();
  engine::Log().Error("KZ_API: no settings asset to give the start balance of \"" + std::string(key) +
                      "\"; using the built-in " + std::to_string(builtIn.*balance));
  return builtIn.*balance;
}

int32_t Balance(std::string_view key, int32_t KZ_Settings::*start) {
  const std::optional<engine::PreferenceValue> stored = engine::Prefs().Get(key);
  // A value stored under the key with another type counts as none. The start balance is not
  // written here; the first change stores it, so a start of 1000 plus 5000 is stored as 6000.
  if (stored && std::holds_alternative<int32_t>(*stored)) return std::get<int32_t>(*stored);
  return StartBalance(start, key);
}

void StoreBalance(std::string_view key, int32_t balance) {
  // Stored before the event is raised, since handlers read the balance back from the store.
  engine::Prefs().SetInt(key, balance);
  if (KZ_API::OnPlayerCoinsChanged.HasSubscribers()) KZ_API::OnPlayerCoinsChanged.Raise();
}

std::vector<std::string> PresentNumberedKeys(std::string_view prefix, int count) {
  std::vector<std::string> present;
  // `count` itself is not tested: 10 covers 0 to 9. Counting up gives number order, with 2 before
  // 10, which sorting the keys as text would not.
  for (int n = 0; n < count; ++n) {
    std::string key = std::string(prefix) + std::to_string(n);
    if (engine::Prefs().HasKey(key)) present.push_back(std::move(key));
  }
  return present;
}

}  // namespace

int32_t KZ_API::GetCurrency() { return Balance(kCurrencyKey, &KZ_Settings::startCurrency); }
int32_t KZ_API::GetDiamond() { return Balance(kDiamondKey, &KZ_Settings::startDiamonds); }

void KZ_API::AddCurrency(int32_t add) { StoreBalance(kCurrencyKey, Saturated(kCurrencyKey, GetCurrency(), add)); }
void KZ_API::ConsumeCurrency(int32_t consume) {
  // Widened before the minus sign, because the lowest int32 has no positive counterpart in 32
  // bits. A negative `consume` adds to the balance.
  StoreBalance(kCurrencyKey, Saturated(kCurrencyKey, GetCurrency(), -int64_t{consume}));
}
void KZ_API::AddDiamond(int32_t add) { StoreBalance(kDiamondKey, Saturated(kDiamondKey, GetDiamond(), add)); }
void KZ_API::ConsumeDiamond(int32_t consume) {
  StoreBalance(kDiamondKey, Saturated(kDiamondKey, GetDiamond(), -int64_t{consume}));
}

std::vector<std::string> KZ_API::GetUnlockedVehicles() {
  std::vector<std::string> unlocked;
  const auto catalogue = KZ_PlayerCars::Instance();
  // Without the catalogue the result is empty, which a caller cannot tell from owning no car.
  if (!catalogue) {
    engine::Log().Error("KZ_API: no car catalogue, so no owned car can be listed");
    return unlocked;
  }
  for (const SelectablePlayerCars& record : catalogue->playerCars) {
    std::string key = record.OwnershipKey();
    if (engine::Prefs().HasKey(key)) unlocked.push_back(std::move(key));
  }
  return unlocked;
}

std::vector<std::string> KZ_API::GetUnlockedPaints() {
  return PresentNumberedKeys(keys::kOwnedColor, kPaintCount);
}
std::vector<std::string> KZ_API::GetUnlockedWheels() {
  return PresentNumberedKeys(keys::kOwnedWheel, kWheelCount);
}
