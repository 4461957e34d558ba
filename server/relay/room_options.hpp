#pragma once
// Checks a client's room options against the relay's limits before a room is made from them.
#include "platform/network/protocol/messages.hpp"
#include "server/relay/config.hpp"
#include "server/relay/outcome.hpp"

namespace relay {

// Also settles the options: maxPlayers 0 becomes the relay's maximum, an empty-room time-to-live
// past the relay's is held to it, and None properties are dropped.
Outcome SettleRoomOptions(net::RoomOptions& options, const RelayConfig& config);

}  // namespace relay
