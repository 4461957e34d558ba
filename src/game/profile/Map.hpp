#pragma once
// The lock over one map: the control that covers a locked map and buys it. The map controllers
// (AddCoins, MapController) hide it once the map is owned.
#include <cstdint>
#include <string>

#include "platform/engine/engine.hpp"

class Map : public engine::Component {
 public:
  bool isOwned = false;  // kept as authored; ownership lives in "ownedMaps"
  std::string mapName;   // the map's identity in "ownedMaps"; must not contain ","
  int32_t mapPrice = 0;
};
