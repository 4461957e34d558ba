#pragma once
// The relay's settings: built-in defaults, then an optional JSON file, then command-line flags.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace relay {

// What one sideways-relay process is: the whole relay (the default), or one piece of a cluster
// coordinated through NATS (docs/cluster.md): the master server (handshake, lobby, room directory,
// matchmaking) or a game server (rooms only).
enum class RelayRole : uint8_t { All, Master, Game };
std::string_view RelayRoleName(RelayRole role);
std::optional<RelayRole> ParseRelayRole(std::string_view name);

struct RelayConfig {
  std::string bind = "127.0.0.1";
  uint16_t port = 5055;
  // Which game the relay serves; clients presenting another id are refused. Not a secret.
  std::string appId = "sideways";

  uint32_t maxClients = 1024;
  uint32_t maxRooms = 256;
  // Rooms one connection, and one IP address, may hold alive (those it created that still exist),
  // so that nobody can take the relay's rooms from everyone else; more are refused to that client.
  uint32_t maxRoomsPerClient = 4;
  uint32_t maxRoomsPerAddress = 32;
  uint32_t maxPlayersPerRoom = 16;
  uint32_t maxLobbyMembers = 1024;
  uint32_t maxBufferedPerRoom = 512;
  uint32_t maxMovedViewsPerRoom = 1024;

  // Token bucket per client, counting every message on both channels.
  uint32_t messagesPerSecond = 240;
  uint32_t messageBurst = 480;

  uint32_t helloTimeoutMs = 5000;
  // Connections from one IP address that have not said Hello yet; more are refused at once, so one
  // machine cannot hold the relay's slots open by connecting and staying silent.
  uint32_t maxUngreetedPerAddress = 8;
  uint32_t maxPlayerTtlMs = 60000;
  // The longest a room outlives its last active player: a room asking for longer gets this.
  uint32_t maxEmptyRoomTtlMs = 30000;

  // ---- A cluster (server/cluster/) ----
  RelayRole role = RelayRole::All;
  // The NATS server of the cluster, "nats://HOST:PORT"; the master and game roles need it.
  std::string nats;
  // Where the cluster's shared secret (the key that signs room tickets) comes from: a file holding it,
  // or the name of an environment variable holding it. Never the secret itself, so that it stays out
  // of the config file, the command line and the log.
  std::string clusterSecretFile;
  std::string clusterSecretEnv;
  // A game server's name in the cluster (default: its public address and port) and the IPv4 address
  // clients reach it at (default: the bind address, which must then not be 0.0.0.0).
  std::string serverId;
  std::string publicAddress;
  // How often a game server reports its load, and how long the master waits for one before it drops
  // the server and its rooms.
  uint32_t loadReportMs = 500;
  uint32_t gameServerTimeoutMs = 3000;
  // How long a ticket to a game server stays good.
  uint32_t ticketLifetimeMs = 10000;
};

// Applies the JSON object in `text` over `config`. Unknown fields, wrong types and out-of-range values
// are errors naming the field; `source` names the file in the message.
std::optional<std::string> ApplyConfigJson(std::string_view text, std::string_view source, RelayConfig& config);
std::optional<std::string> ApplyConfigFile(const std::string& path, RelayConfig& config);
// Checks what a flag may have set: the bind address and the app id.
std::optional<std::string> ValidateConfig(const RelayConfig& config);

}  // namespace relay
