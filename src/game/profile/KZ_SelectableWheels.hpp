#pragma once
// The wheel catalogue. A record's position is the wheel's number: the per-car selected-wheel key
// and the "OwnedWheel" keys hold it. Read-only at run time; authored in
// assets/SelectableWheels.json.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/engine.hpp"

struct Wheels {
  std::shared_ptr<const engine::Template> wheel;  // always set in a loaded catalogue
  int32_t price = 0;                              // coins, in the garage shop
};

class KZ_SelectableWheels : public engine::Asset {
 public:
  // The catalogue at "SelectableWheels", or nothing if it cannot be loaded.
  static std::shared_ptr<const KZ_SelectableWheels> Instance();
  // The parse function of the asset type "KZ_SelectableWheels".
  static std::shared_ptr<engine::Asset> Parse(engine::AssetReader& in);

  std::vector<Wheels> wheels;
};
