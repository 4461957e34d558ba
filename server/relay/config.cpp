/*
 * Reads JSON text into relay settings and checks that the values fit together. A file's text goes
 * through ApplyConfigJson, which fills a copy, validates it and replaces the caller's settings
 * once both steps succeed. Bounds on single numbers are checked while reading; rules that span
 * several fields, such as what a cluster role needs, are in ValidateConfig, which the command line
 * uses as well. Errors come back as text, and an empty optional means success.
 */
#include "server/relay/config.hpp"

#include <arpa/inet.h>
#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/network/protocol/limits.hpp"
#include "platform/settings/json_node.hpp"

namespace relay {
namespace {

constexpr uint32_t kMostClients = 100000;

// Every field the file may set, by the settings files' one convention: an unknown field, a wrong
// kind or a number out of bounds is an error naming the field.
void ReadFields(settings::FieldReader& in, RelayConfig& c) {
  in.Read("bind", c.bind);
  in.Read("port", c.port, 0, 65535);
  in.Read("appId", c.appId);
  // One core forwards for several thousand clients (more hosts share the port past ENet's 4,095 a
  // host); far beyond that the relay grows by processes, so a larger number is a typo.
  in.Read("maxClients", c.maxClients, 1, kMostClients);
  in.Read("maxRooms", c.maxRooms, 1, 100000);
  in.Read("maxRoomsPerClient", c.maxRoomsPerClient, 1, 100000);
  in.Read("maxRoomsPerAddress", c.maxRoomsPerAddress, 1, 100000);
  // The upper bound is the protocol's own constant, so a config cannot ask for more players than
  // the protocol allows.
  in.Read("maxPlayersPerRoom", c.maxPlayersPerRoom, 1, net::kMaxPlayersPerRoom);
  in.Read("maxLobbyMembers", c.maxLobbyMembers, 0, 4095);
  in.Read("maxBufferedPerRoom", c.maxBufferedPerRoom, 0, 100000);
  in.Read("maxMovedViewsPerRoom", c.maxMovedViewsPerRoom, 0, net::kMaxListLength);
  in.Read("messagesPerSecond", c.messagesPerSecond, 1, 1000000);
  in.Read("messageBurst", c.messageBurst, 1, 1000000);
  in.Read("helloTimeoutMs", c.helloTimeoutMs, 1, 600000);
  in.Read("maxUngreetedPerAddress", c.maxUngreetedPerAddress, 1, 1000000);
  in.Read("maxPlayerTtlMs", c.maxPlayerTtlMs, 0, 86400000);
  in.Read("maxEmptyRoomTtlMs", c.maxEmptyRoomTtlMs, 0, 86400000);
  // The role travels through the reader as text. Starting from the current role's name means a
  // file without the field leaves the role as it was.
  std::string role(RelayRoleName(c.role));
  in.Read("role", role);
  const std::optional<RelayRole> parsed = ParseRelayRole(role);
  // Fail has to leave this function by throwing, because the next line dereferences `parsed`;
  // ApplyConfigJson turns the exception into the returned error.
  if (!parsed) in.Fail("role", "must be all, master or game");
  c.role = *parsed;
  in.Read("nats", c.nats);
  in.Read("clusterSecretFile", c.clusterSecretFile);
  in.Read("clusterSecretEnv", c.clusterSecretEnv);
  in.Read("serverId", c.serverId);
  in.Read("publicAddress", c.publicAddress);
  in.Read("loadReportMs", c.loadReportMs, 50, 60000);
  in.Read("gameServerTimeoutMs", c.gameServerTimeoutMs, 100, 600000);
  in.Read("ticketLifetimeMs", c.ticketLifetimeMs, 100, 600000);
  // Has to come after the reads above: a field counts as unknown when none of them asked for it.
  in.RejectUnreadFields();
}

}  // namespace

std::string_view RelayRoleName(RelayRole role) {
  switch (role) {
    case RelayRole::All: return "all";
    case RelayRole::Master: return "master";
    case RelayRole::Game: return "game";
  }
  // Reached only by a value outside the enum, since the switch returns for all three roles.
  return "all";
}

// Compares with RelayRoleName's own spellings, so the two directions cannot drift apart. The match
// is exact: "master" is accepted, "Master" gives nullopt. A new role has to be added to this list
// too.
std::optional<RelayRole> ParseRelayRole(std::string_view name) {
  for (const RelayRole role : {RelayRole::All, RelayRole::Master, RelayRole::Game}) {
    if (name == RelayRoleName(role)) return role;
  }
  return std::nullopt;
}

std::optional<std::string> ApplyConfigJson(std::string_view text, std::string_view source, RelayConfig& config) {
  const std::string where = fmt::format("config {}: ", source);
  // With exceptions off, a syntax error yields a discarded value, tested on the next line.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return where + "not valid JSON";
  if (!root.is_object()) return where + "must be a JSON object";
  // Fields are read into a copy, so an error halfway through leaves the caller's settings
  // untouched.
  RelayConfig updated = config;
  try {
    const settings::JsonNode node{root};
    settings::FieldReader in(node, "");
    ReadFields(in, updated);
  } catch (const settings::FieldError& e) {
    return where + e.what();
  }
  if (auto error = ValidateConfig(updated)) return where + *error;
  config = std::move(updated);
  return std::nullopt;
}

// An empty file is not a read error here; its empty text goes on to the parser and is reported as
// invalid JSON.
std::optional<std::string> ApplyConfigFile(const std::string& path, RelayConfig& config) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return fmt::format("config {}: cannot be opened", path);
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) return fmt::format("config {}: cannot be read", path);
  return ApplyConfigJson(text.str(), path, config);
}

std::optional<std::string> ValidateConfig(const RelayConfig& config) {
  in_addr address{};
  if (inet_pton(AF_INET, config.bind.c_str(), &address) != 1)
    return fmt::format("'bind' must be an IPv4 address such as 127.0.0.1, not '{}'", config.bind);
  if (config.appId.empty() || config.appId.size() > net::kMaxTextBytes)
    return fmt::format("'appId' must be 1 to {} bytes", net::kMaxTextBytes);
  // The single process uses no cluster settings, so the checks below do not apply to it.
  if (config.role == RelayRole::All) return std::nullopt;
  const std::string_view role = RelayRoleName(config.role);
  if (!config.nats.starts_with("nats://"))
    return fmt::format("the {} role needs the cluster's NATS server as nats://HOST:PORT ('nats' or --nats)", role);
  // The two sides are equal when both sources are missing or both are given, so this refuses
  // everything but exactly one.
  if (config.clusterSecretFile.empty() == config.clusterSecretEnv.empty())
    return fmt::format("the {} role needs the cluster secret from one of 'clusterSecretFile' or 'clusterSecretEnv'",
                       role);
  if (config.role == RelayRole::Game) {
    const std::string& reached = config.publicAddress.empty() ? config.bind : config.publicAddress;
    if (inet_pton(AF_INET, reached.c_str(), &address) != 1 || reached == "0.0.0.0")
      return fmt::format("a game server needs 'publicAddress' (--public-address), the IPv4 address clients reach it "
                         "at, not '{}'",
                         reached);
    if (config.serverId.size() > net::kMaxTextBytes)
      return fmt::format("'serverId' must be at most {} bytes", net::kMaxTextBytes);
  }
  return std::nullopt;
}

}  // namespace relay
