#pragma once
// Checks a client's room name and options against the relay's rules before a room is made from them.
#include <string>

#include "platform/network/protocol/messages.hpp"
#include "server/relay/config.hpp"
#include "server/relay/outcome.hpp"

namespace relay {

// A room name as asked: trimmed and held to the name rules. Empty stays empty: the relay then
// makes one up.
Outcome SettleRoomName(std::string& name);

// Also settles the options: maxPlayers 0 becomes the relay's maximum, an empty-room time-to-live
// past the relay's is held to it, and None properties are dropped.
Outcome SettleRoomOptions(net::RoomOptions& options, const RelayConfig& config);

}  // namespace relay
