#pragma once
// The car catalogue. A record's position is the car's number everywhere ("SelectedPlayerCarIndex",
// the showroom order, the spawn); the name of its car template is the car's identity in the
// profile. Read-only at run time; authored in assets/PlayerCars.json.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/profile/preference_keys.hpp"
#include "platform/engine/engine.hpp"

struct SelectablePlayerCars {
  std::shared_ptr<const engine::Template> car;  // always set in a loaded catalogue
  int32_t price = 0;                            // coins; 0 or less: not sold for coins
  int32_t diamond = 0;                          // diamonds

  // No price in either currency: the car is owned once the showroom shows it.
  bool IsFree() const { return price <= 0 && diamond <= 0; }
  // Any diamond price, whatever the coin price, sells the car for diamonds only.
  bool IsSoldForDiamondsOnly() const { return diamond != 0; }
  // The profile key that marks the car as owned: the template's name, then "Owned".
  std::string OwnershipKey() const { return car->name() + std::string(keys::kOwnedSuffix); }
};

class KZ_PlayerCars : public engine::Asset {
 public:
  // The catalogue at "PlayerCars", or nothing if it cannot be loaded.
  static std::shared_ptr<const KZ_PlayerCars> Instance();
  // The parse function of the asset type "KZ_PlayerCars".
  static std::shared_ptr<engine::Asset> Parse(engine::AssetReader& in);

  std::vector<SelectablePlayerCars> playerCars;
};
