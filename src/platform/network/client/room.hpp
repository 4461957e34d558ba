#pragma once
// The room this client is in, and the rows of the lobby's room list.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "platform/network/client/player.hpp"
#include "platform/network/client/types.hpp"

namespace network {

// One room as the lobby lists it. Only lobby-listed properties are present.
struct RoomInfo {
  std::string name;
  bool isOpen = true;
  bool isVisible = true;
  // The room is gone or no longer listed: drop it.
  bool removed = false;
  uint8_t playerCount = 0;
  uint8_t maxPlayers = 0;
  PropertyTable customProperties;
};

struct Room {
  std::string name;
  // As they stand now: open, visible and properties follow the room's changes.
  RoomOptions options;
  // Everyone holding a slot, inactive players included, by actor number.
  std::map<int32_t, Player> players;
  int32_t hostActor = 0;
  // The build index the host last loaded, -1 for none.
  int32_t level = -1;

  const PropertyTable& customProperties() const { return options.properties; }
  bool isOpen() const { return options.open; }
  bool isVisible() const { return options.visible; }
  uint8_t maxPlayers() const { return options.maxPlayers; }
  // Active players only.
  size_t playerCount() const;
  const Player* Find(int32_t actor) const;
};

}  // namespace network
