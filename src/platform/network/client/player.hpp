#pragma once
// A player of the current room as this client knows them.
#include <cstdint>
#include <string>

#include "platform/network/client/types.hpp"

namespace network {

struct Player {
  // Unique within the room, from 1; -1 for the local player outside a room.
  int32_t actorNumber = -1;
  // As the relay sent it, less its control and bidirectional formatting characters (ShownName).
  std::string nickname;
  PropertyTable customProperties;
  bool isLocal = false;
  bool isHost = false;
  // Gone for now, holding the slot until the room's player time-to-live runs out.
  bool isInactive = false;
};

}  // namespace network
