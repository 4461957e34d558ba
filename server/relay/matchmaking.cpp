/*
 * Filters the rooms through Matches and keeps the one with the most occupied slots.
 */
#include "server/relay/matchmaking.hpp"

namespace relay {
namespace {

bool Matches(const Room& room, const net::JoinRandomRoom& request) {
  const net::RoomOptions& options = room.options();
  if (!options.open || !options.visible || room.full()) return false;
  // A requested maxPlayers of 0 accepts a room of whatever size.
  if (request.maxPlayers != 0 && options.maxPlayers != request.maxPlayers) return false;
  const net::RoomListEntry listed = room.ListEntry();
  for (const auto& [key, expected] : request.expected) {
    const auto found = listed.properties.find(key);
    if (net::IsNone(expected) ? found != listed.properties.end()
                              : found == listed.properties.end() || found->second != expected) {
      return false;
    }
  }
  return true;
}

}  // namespace

Room* FindRandomRoom(const std::map<std::string, std::unique_ptr<Room>>& rooms, const net::JoinRandomRoom& request) {
  Room* best = nullptr;
  for (const auto& [name, room] : rooms) {
    if (!Matches(*room, request)) continue;
    // The map is walked in name order and the strict comparison keeps the earlier room on a tie:
    // with 3, 5 and 5 occupied slots, the second room wins.
    if (best == nullptr || room->occupiedSlots() > best->occupiedSlots()) best = room.get();
  }
  return best;
}

}  // namespace relay
