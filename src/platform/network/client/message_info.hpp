#pragma once
// What a remote call or a stream update knows about where it came from.
#include <cstdint>

namespace network {

class NetworkView;
struct Player;

struct MessageInfo {
  // The sender's actor number as the relay stamped it; a client cannot claim another. For a stream
  // being written it is the local player's.
  int32_t senderActor = -1;
  // The sender while they are known in the room, else null. Valid during the call only.
  const Player* sender = nullptr;
  NetworkView* view = nullptr;
};

}  // namespace network
