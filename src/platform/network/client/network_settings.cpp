/*
 * Turns text into connection settings and checks their ranges. One path splits a "HOST:PORT"
 * string; the other loads the settings asset, registering the parser first so that the loader can
 * call it for that type. The parser starts from a default-constructed asset, reads each field over
 * its default and reports a bad one under its field name.
 */
#include "platform/network/client/network_settings.hpp"

#include <optional>

#include "platform/engine/log.hpp"
#include "platform/network/protocol/limits.hpp"
#include "platform/settings/parse_number.hpp"

namespace network {

bool ParseHostPort(std::string_view text, std::string& host, uint16_t& port) {
  // The last colon is the separator, so an IPv6 host keeps its own: "[::1]:5055" splits into
  // "[::1]" and "5055".
  const size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string_view name = text.substr(0, colon);
  if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
  const std::optional<uint32_t> number = settings::ParseWhole<uint32_t>(text.substr(colon + 1));
  // The number is parsed as 32 bits, so 65536 is seen as out of range instead of wrapping to 0.
  // The outputs are written only after this check.
  if (name.empty() || !number || *number == 0 || *number > 65535) return false;
  host = std::string(name);
  port = static_cast<uint16_t>(*number);
  return true;
}

std::shared_ptr<engine::Asset> NetworkSettingsAsset::Parse(engine::AssetReader& in) {
  auto asset = std::make_shared<NetworkSettingsAsset>();
  NetworkSettings& settings = asset->settings;
  in.Read("address", settings.address);
  if (settings.address.empty()) in.Fail("address", "must name the relay's address");
  // A wider signed copy lets 70000 or -1 reach the range check unchanged; read straight into 16
  // bits, 70000 would become 4464 and pass.
  int32_t port = settings.port;
  in.Read("port", port);
  if (port < 1 || port > 65535) in.Fail("port", "must be from 1 to 65535");
  settings.port = static_cast<uint16_t>(port);
  in.Read("appId", settings.appId);
  if (settings.appId.empty()) in.Fail("appId", "must name the game the relay serves");
  int32_t version = static_cast<int32_t>(settings.protocolVersion);
  in.Read("protocolVersion", version);
  if (version != static_cast<int32_t>(net::kProtocolVersion)) {
    in.Fail("protocolVersion", "this build speaks protocol " + std::to_string(net::kProtocolVersion));
  }
  settings.protocolVersion = net::kProtocolVersion;
  in.Read("sendRate", settings.sendRate);
  if (settings.sendRate < 1 || settings.sendRate > NetworkSettings::kMaxSendRate) {
    in.Fail("sendRate", "must be from 1 to " + std::to_string(NetworkSettings::kMaxSendRate) + " per second");
  }
  in.Read("reconnectSeconds", settings.reconnectSeconds);
  if (settings.reconnectSeconds < 0 || settings.reconnectSeconds > NetworkSettings::kMaxReconnectSeconds) {
    in.Fail("reconnectSeconds", "must be from 0 to " + std::to_string(NetworkSettings::kMaxReconnectSeconds));
  }
  return asset;
}

std::shared_ptr<const NetworkSettingsAsset> NetworkSettingsAsset::Load(engine::Resources& resources) {
  resources.RegisterType("NetworkSettings", &NetworkSettingsAsset::Parse);
  const std::shared_ptr<engine::Asset> asset = resources.Load(kResourcePath);
  auto settings = std::dynamic_pointer_cast<const NetworkSettingsAsset>(asset);
  // The cast gives null both for a failed load and for an asset of another type; only the second
  // is logged here.
  if (asset && !settings) engine::Log().Error("Network: the asset at \"Network\" is not NetworkSettings");
  return settings;
}

}  // namespace network
