/*
 * Keeps two linked records: each known server with its reported and placed rooms, and an index
 * from room name to server id that Find follows. Load reports create a server's record, room
 * reports fill it, and Expire or a restart empties it through Forget. Changes the lobby must hear
 * are appended to the caller's list in order.
 */
#include "server/cluster/room_directory.hpp"

#include <tuple>

#include "server/relay/matchmaking.hpp"

namespace cluster {
namespace {

// A room placed but not yet reported counts as this many players on its server: a new room fills up.
constexpr uint32_t kSeatsPerPlacement = 4;

net::RoomListEntry RemovedEntry(const std::string& name) { return {.name = name, .removed = true}; }

}  // namespace

bool RoomDirectory::HeardLoad(const GameServerLoad& load, int64_t nowMs, std::vector<net::RoomListEntry>& changed) {
  auto [it, added] = servers_.try_emplace(load.serverId);
  KnownServer& server = it->second;
  // Compared before the new load overwrites the old one; a server just added has no earlier run to
  // compare with.
  const bool restarted = !added && server.load.incarnation != load.incarnation;
  if (restarted) Forget(server, changed);
  server.load = load;
  server.lastHeardMs = nowMs;
  return added || restarted;
}

void RoomDirectory::HeardRooms(GameServerRooms& update, std::vector<net::RoomListEntry>& changed) {
  const auto it = servers_.find(update.serverId);
  // Rooms of a server whose load was not heard (or of its previous run) wait for the sync its load brings.
  if (it == servers_.end() || it->second.load.incarnation != update.incarnation) return;
  KnownServer& server = it->second;
  // A full list first removes what was known, then adds what is listed. With a and b known and b
  // and c sent, the lobby hears a removed, b removed, b, c, so b ends up listed. Placements not
  // named in the list stay.
  if (update.replace) {
    for (const auto& [name, entry] : server.rooms) {
      roomServer_.erase(name);
      changed.push_back(RemovedEntry(name));
    }
    server.rooms.clear();
  }
  for (net::RoomListEntry& entry : update.rooms) {
    server.placed.erase(entry.name);
    if (entry.removed) {
      if (server.rooms.erase(entry.name) > 0) roomServer_.erase(entry.name);
    } else {
      roomServer_[entry.name] = server.load.serverId;
      // Stores a copy, because the entry itself is moved into the change list below.
      server.rooms.insert_or_assign(entry.name, entry);
    }
    changed.push_back(std::move(entry));
  }
}

void RoomDirectory::Expire(int64_t nowMs, std::vector<net::RoomListEntry>& changed, std::vector<std::string>& dropped) {
  for (auto it = servers_.begin(); it != servers_.end();) {
    KnownServer& server = it->second;
    std::erase_if(server.placed, [&](const auto& placed) {
      if (placed.second > nowMs) return false;
      if (!server.rooms.contains(placed.first)) roomServer_.erase(placed.first);
      return true;
    });
    // With a time-out of 5000 and a last report at 1000, the server is kept at 5999 and dropped at
    // 6000.
    if (nowMs - server.lastHeardMs < serverTimeoutMs_) {
      ++it;
      continue;
    }
    dropped.push_back(it->first);
    // Must come before the erase: it takes the server's reported and placed names out of the
    // index, which Find follows with a lookup that throws on an unknown server.
    Forget(server, changed);
    it = servers_.erase(it);
  }
}

void RoomDirectory::Forget(KnownServer& server, std::vector<net::RoomListEntry>& changed) {
  for (const auto& [name, entry] : server.rooms) {
    roomServer_.erase(name);
    changed.push_back(RemovedEntry(name));
  }
  for (const auto& [name, lapse] : server.placed) roomServer_.erase(name);
  server.rooms.clear();
  server.placed.clear();
}

const KnownServer* RoomDirectory::LeastLoaded() const {
  const KnownServer* best = nullptr;
  // Players decide and rooms break a tie. A server with 4 players, 1 room and 2 placements scores
  // (12, 3) and loses to one with 10 players and 3 rooms, at (10, 3). On equal scores the first
  // server by id stays.
  auto score = [](const KnownServer& server) {
    const auto placed = static_cast<uint32_t>(server.placed.size());
    return std::tuple(server.load.players + kSeatsPerPlacement * placed, server.load.rooms + placed);
  };
  for (const auto& [id, server] : servers_) {
    const auto placed = static_cast<uint32_t>(server.placed.size());
    if (server.load.rooms + placed >= server.load.maxRooms || server.load.players >= server.load.maxClients) continue;
    if (best == nullptr || score(server) < score(*best)) best = &server;
  }
  return best;
}

void RoomDirectory::Place(const std::string& room, const std::string& serverId, int64_t nowMs) {
  const auto it = servers_.find(serverId);
  if (it == servers_.end()) return;
  it->second.placed[room] = nowMs + placementMs_;
  roomServer_[room] = serverId;
}

std::optional<RoomDirectory::Found> RoomDirectory::Find(const std::string& room) const {
  const auto where = roomServer_.find(room);
  if (where == roomServer_.end()) return std::nullopt;
  const KnownServer& server = servers_.at(where->second);
  const auto entry = server.rooms.find(room);
  return Found{&server, entry == server.rooms.end() ? nullptr : &entry->second};
}

std::optional<RoomDirectory::Found> RoomDirectory::FindRandom(const net::JoinRandomRoom& request) const {
  // Only reported rooms are scanned, so a result has an entry, unlike one from Find.
  std::optional<Found> best;
  for (const auto& [id, server] : servers_) {
    for (const auto& [name, entry] : server.rooms) {
      if (!relay::MatchesRandom(entry, request)) continue;
      if (!best || entry.playerCount > best->entry->playerCount ||
          (entry.playerCount == best->entry->playerCount && entry.name < best->entry->name)) {
        best = Found{&server, &entry};
      }
    }
  }
  return best;
}

}  // namespace cluster
