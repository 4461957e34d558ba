#pragma once
// The master's picture of the cluster: the game servers that reported their load lately, and the rooms
// each holds as it reported them. A server silent for the time-out is dropped with its rooms, so a
// dead one leaves the lobby's list; a room the master just placed counts on its server until the
// server reports it (or the placement lapses), so a burst of creates spreads over the servers.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/network/protocol/messages.hpp"
#include "server/cluster/cluster_messages.hpp"

namespace cluster {

struct KnownServer {
  GameServerLoad load;
  int64_t lastHeardMs = 0;
  std::map<std::string, net::RoomListEntry> rooms;
  // Rooms placed here that the server has not reported yet, with when the placement lapses.
  std::map<std::string, int64_t> placed;
};

class RoomDirectory {
 public:
  RoomDirectory(uint32_t serverTimeoutMs, uint32_t placementMs)
      : serverTimeoutMs_(serverTimeoutMs), placementMs_(placementMs) {}

  // True when the server is new to the master (or restarted since it last reported): it is to be asked
  // for all its rooms. What a restarted server held before goes to `changed` as removed.
  bool HeardLoad(const GameServerLoad& load, int64_t nowMs, std::vector<net::RoomListEntry>& changed);
  // Applies a server's room changes; `changed` gets what the lobby's list must hear.
  void HeardRooms(GameServerRooms& update, std::vector<net::RoomListEntry>& changed);
  // Drops the servers silent for the time-out (their ids in `dropped`, their rooms in `changed` as
  // removed) and the placements that lapsed.
  void Expire(int64_t nowMs, std::vector<net::RoomListEntry>& changed, std::vector<std::string>& dropped);

  // The game server that should take a new room: the least loaded with room to spare. Null if none.
  const KnownServer* LeastLoaded() const;
  void Place(const std::string& room, const std::string& serverId, int64_t nowMs);

  struct Found {
    const KnownServer* server = nullptr;
    // Null for a room placed there but not reported yet.
    const net::RoomListEntry* entry = nullptr;
  };
  std::optional<Found> Find(const std::string& room) const;
  // Join-random over every server: the fullest match first, then the first by name.
  std::optional<Found> FindRandom(const net::JoinRandomRoom& request) const;

  size_t serverCount() const { return servers_.size(); }
  size_t roomCount() const { return roomServer_.size(); }

 private:
  void Forget(KnownServer& server, std::vector<net::RoomListEntry>& changed);

  uint32_t serverTimeoutMs_;
  uint32_t placementMs_;
  std::map<std::string, KnownServer> servers_;
  // Every room reported or placed, to the id of the server that holds it.
  std::unordered_map<std::string, std::string> roomServer_;
};

}  // namespace cluster
