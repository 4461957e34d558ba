/*
 * Picks a room for join-random by testing list entries and comparing how full the matches are.
 */
#include "server/relay/matchmaking.hpp"

namespace relay {

bool MatchesRandom(const net::RoomListEntry& listed, const net::JoinRandomRoom& request) {
  if (!listed.open || !listed.visible || listed.playerCount >= listed.maxPlayers) return false;
  if (request.maxPlayers != 0 && listed.maxPlayers != request.maxPlayers) return false;
  for (const auto& [key, expected] : request.expected) {
    const auto found = listed.properties.find(key);
    // An expected None matches when the key is absent; any other value needs the key present and
    // equal.
    if (net::IsNone(expected) ? found != listed.properties.end()
                              : found == listed.properties.end() || found->second != expected) {
      return false;
    }
  }
  return true;
}

Room* FindRandomRoom(const std::map<std::string, std::unique_ptr<Room>>& rooms, const net::JoinRandomRoom& request) {
  Room* best = nullptr;
  for (const auto& [name, room] : rooms) {
    if (!MatchesRandom(room->ListEntry(), request)) continue;
    // The strict comparison keeps the earlier room on a tie: with 2, 3 and 3 slots occupied, the
    // second room wins.
    if (best == nullptr || room->occupiedSlots() > best->occupiedSlots()) best = room.get();
  }
  return best;
}

}  // namespace relay
