#pragma once
// What the pieces of a cluster tell each other through NATS, one subject per kind (docs/cluster.md
// lists them). The payloads are laid out like the game's own wire protocol (wire_format.hpp), by one
// field list per struct, and signed with the cluster secret (cluster_mac.hpp). A payload whose
// signature is not the cluster's, that does not decode, or that leaves bytes over, is ignored.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/network/protocol/messages.hpp"

namespace cluster {

// Every game server, every loadReportMs: who it is, where clients reach it and how busy it is. Its
// first report makes it known to the master; its silence for gameServerTimeoutMs drops it.
inline constexpr std::string_view kLoadSubject = "sideways.cluster.load";
// A game server's room list entries as they change (the room directory), and all of them when the
// master asks.
inline constexpr std::string_view kRoomsSubject = "sideways.cluster.rooms";
// The master, when it starts and when it hears from a game server it does not know: send me all your
// rooms.
inline constexpr std::string_view kSyncSubject = "sideways.cluster.sync";

struct GameServerLoad {
  std::string serverId{};
  std::string address{};
  uint16_t port = 0;
  // A new number every start, so that the master knows a restarted server is not the one it knew.
  uint64_t incarnation = 0;
  uint32_t rooms = 0;
  uint32_t players = 0;
  uint32_t maxRooms = 0;
  uint32_t maxClients = 0;
  // Share of one core the process used since its last report, in percent.
  float cpuPercent = 0;
  bool operator==(const GameServerLoad&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) {
    a(s.serverId, s.address, s.port, s.incarnation, s.rooms, s.players, s.maxRooms, s.maxClients, s.cpuPercent);
  }
};

struct GameServerRooms {
  std::string serverId{};
  uint64_t incarnation = 0;
  // The first page of all the server's rooms: forget what was known of it before.
  bool replace = false;
  // Changed entries; a removed room carries removed.
  std::vector<net::RoomListEntry> rooms{};
  bool operator==(const GameServerRooms&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.serverId, s.incarnation, s.replace, s.rooms); }
};

struct DirectorySync {
  // Empty: every game server.
  std::string serverId{};
  bool operator==(const DirectorySync&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.serverId); }
};

// Room entries per GameServerRooms message, well inside the protocol's list bound.
inline constexpr size_t kRoomsPerPage = 256;

std::vector<uint8_t> Encode(const GameServerLoad& message, std::string_view secret);
std::vector<uint8_t> Encode(const GameServerRooms& message, std::string_view secret);
std::vector<uint8_t> Encode(const DirectorySync& message, std::string_view secret);
std::optional<GameServerLoad> DecodeLoad(std::span<const uint8_t> bytes, std::string_view secret);
std::optional<GameServerRooms> DecodeRooms(std::span<const uint8_t> bytes, std::string_view secret);
std::optional<DirectorySync> DecodeSync(std::span<const uint8_t> bytes, std::string_view secret);

}  // namespace cluster
