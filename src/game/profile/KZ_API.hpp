#pragma once
// The player's profile in the preference store: the coin ("Currency") and diamond ("Diamond")
// balances, their change notification, and the ownership queries over cars, paints and wheels.
// Class-wide only; nothing keeps a balance in memory, every read and change goes to the store.
//
// The balance operations do not check funds: a purchase checks at its call site. Balances are
// int32, so a balance may go negative; a change that would pass the int32 range stops at its end
// (a rich player's race reward never wraps the balance round to a debt), with one warning a run.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

class KZ_API {
 public:
  using onPlayerCoinsChanged = engine::Event<>;
  // Raised after every balance change, once the new value is stored; it does not say which
  // balance changed, so handlers read the balances again.
  static inline onPlayerCoinsChanged OnPlayerCoinsChanged;

  KZ_API() = delete;

  // The stored balance, or the settings' start balance while none is stored.
  static int32_t GetCurrency();
  static int32_t GetDiamond();
  static void AddCurrency(int32_t add);
  static void ConsumeCurrency(int32_t consume);
  static void AddDiamond(int32_t add);
  static void ConsumeDiamond(int32_t consume);

  // The ownership keys present in the store, whatever their values, in ascending order: cars in
  // catalogue order ("CoupeOwned"), paints 0 to 9 ("OwnedColor3"), wheels 0 to 49 ("OwnedWheel12").
  static std::vector<std::string> GetUnlockedVehicles();
  static std::vector<std::string> GetUnlockedPaints();
  static std::vector<std::string> GetUnlockedWheels();
};
