#pragma once
// Join-random: which room a player without a room name goes to.
#include <map>
#include <memory>
#include <string>

#include "platform/network/protocol/messages.hpp"
#include "server/relay/room.hpp"

namespace relay {

// Whether a room, as its list entry shows it, may take a join-random: open, visible, a free slot, the
// size asked for (0: any) and every expected lobby-listed value (an expected None means the property
// must be absent). The cluster's master applies it to the rooms its game servers report.
bool MatchesRandom(const net::RoomListEntry& listed, const net::JoinRandomRoom& request);

// An open, visible room with a free slot whose lobby-listed properties hold every expected value (an
// expected None means the property must be absent). Fills the fullest match first, then the first by
// name, so players meet instead of spreading over empty rooms. Null if nothing matches.
Room* FindRandomRoom(const std::map<std::string, std::unique_ptr<Room>>& rooms, const net::JoinRandomRoom& request);

}  // namespace relay
