/*
 * Answers questions about a room's player map: the count skips inactive players, while a lookup by
 * actor number still finds them.
 */
#include "platform/network/client/room.hpp"

#include <algorithm>

namespace network {

size_t Room::playerCount() const {
  return static_cast<size_t>(std::count_if(players.begin(), players.end(),
                                           [](const auto& entry) { return !entry.second.isInactive; }));
}

const Player* Room::Find(int32_t actor) const {
  const auto it = players.find(actor);
  return it == players.end() ? nullptr : &it->second;
}

}  // namespace network
