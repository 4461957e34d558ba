#pragma once
// Join-random: which room a player without a room name goes to.
#include <map>
#include <memory>
#include <string>

#include "platform/network/protocol/messages.hpp"
#include "server/relay/room.hpp"

namespace relay {

// An open, visible room with a free slot whose lobby-listed properties hold every expected value (an
// expected None means the property must be absent). Fills the fullest match first, then the first by
// name, so players meet instead of spreading over empty rooms. Null if nothing matches.
Room* FindRandomRoom(const std::map<std::string, std::unique_ptr<Room>>& rooms, const net::JoinRandomRoom& request);

}  // namespace relay
