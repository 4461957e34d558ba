#include "server/relay/config.hpp"

#include <arpa/inet.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/network/protocol/limits.hpp"

namespace relay {
namespace {

using nlohmann::json;
using Apply = std::function<std::optional<std::string>(const json&, RelayConfig&)>;

struct Field {
  std::string_view name;
  Apply apply;
};

Field Count(std::string_view name, uint32_t RelayConfig::*member, uint64_t min, uint64_t max) {
  return {name, [=](const json& value, RelayConfig& config) -> std::optional<std::string> {
            if (!value.is_number_unsigned() || value.get<uint64_t>() < min || value.get<uint64_t>() > max) {
              return "'" + std::string(name) + "' must be a whole number from " + std::to_string(min) + " to " +
                     std::to_string(max);
            }
            config.*member = static_cast<uint32_t>(value.get<uint64_t>());
            return std::nullopt;
          }};
}

Field Text(std::string_view name, std::string RelayConfig::*member) {
  return {name, [=](const json& value, RelayConfig& config) -> std::optional<std::string> {
            if (!value.is_string()) return "'" + std::string(name) + "' must be a string";
            config.*member = value.get<std::string>();
            return std::nullopt;
          }};
}

const std::vector<Field>& Fields() {
  // ENet numbers peers in 12 bits, so one host serves at most 4095 of them.
  static const std::vector<Field> fields = {
      Text("bind", &RelayConfig::bind),
      {"port",
       [](const json& value, RelayConfig& config) -> std::optional<std::string> {
         if (!value.is_number_unsigned() || value.get<uint64_t>() > 65535) {
           return "'port' must be a whole number from 0 to 65535";
         }
         config.port = static_cast<uint16_t>(value.get<uint64_t>());
         return std::nullopt;
       }},
      Text("appId", &RelayConfig::appId),
      Count("maxClients", &RelayConfig::maxClients, 1, 4095),
      Count("maxRooms", &RelayConfig::maxRooms, 1, 100000),
      Count("maxPlayersPerRoom", &RelayConfig::maxPlayersPerRoom, 1, net::kMaxPlayersPerRoom),
      Count("maxLobbyMembers", &RelayConfig::maxLobbyMembers, 0, 4095),
      Count("maxBufferedPerRoom", &RelayConfig::maxBufferedPerRoom, 0, 100000),
      Count("maxMovedViewsPerRoom", &RelayConfig::maxMovedViewsPerRoom, 0, net::kMaxListLength),
      Count("messagesPerSecond", &RelayConfig::messagesPerSecond, 1, 1000000),
      Count("messageBurst", &RelayConfig::messageBurst, 1, 1000000),
      Count("helloTimeoutMs", &RelayConfig::helloTimeoutMs, 1, 600000),
      Count("maxUngreetedPerAddress", &RelayConfig::maxUngreetedPerAddress, 1, 1000000),
      Count("maxPlayerTtlMs", &RelayConfig::maxPlayerTtlMs, 0, 86400000),
      Count("maxEmptyRoomTtlMs", &RelayConfig::maxEmptyRoomTtlMs, 0, 86400000),
  };
  return fields;
}

}  // namespace

std::optional<std::string> ApplyConfigJson(std::string_view text, std::string_view source, RelayConfig& config) {
  const std::string where = "config " + std::string(source) + ": ";
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return where + "not valid JSON";
  if (!root.is_object()) return where + "must be a JSON object";
  RelayConfig updated = config;
  for (const auto& [key, value] : root.items()) {
    const auto& fields = Fields();
    const auto field = std::find_if(fields.begin(), fields.end(), [&](const Field& f) { return f.name == key; });
    if (field == fields.end()) return where + "unknown field '" + key + "'";
    if (auto error = field->apply(value, updated)) return where + *error;
  }
  if (auto error = ValidateConfig(updated)) return where + *error;
  config = std::move(updated);
  return std::nullopt;
}

std::optional<std::string> ApplyConfigFile(const std::string& path, RelayConfig& config) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return "config " + path + ": cannot be opened";
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) return "config " + path + ": cannot be read";
  return ApplyConfigJson(text.str(), path, config);
}

std::optional<std::string> ValidateConfig(const RelayConfig& config) {
  in_addr address{};
  if (inet_pton(AF_INET, config.bind.c_str(), &address) != 1) {
    return "'bind' must be an IPv4 address such as 127.0.0.1, not '" + config.bind + "'";
  }
  if (config.appId.empty() || config.appId.size() > net::kMaxTextBytes) {
    return "'appId' must be 1 to " + std::to_string(net::kMaxTextBytes) + " bytes";
  }
  return std::nullopt;
}

}  // namespace relay
