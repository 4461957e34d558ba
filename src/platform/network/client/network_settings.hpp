#pragma once
// Where the relay is and how to talk to it, stored as the settings asset "Network"
// (assets/Network.json):
//
//   {"type": "NetworkSettings", "address": "127.0.0.1", "port": 5055, "appId": "sideways",
//    "protocolVersion": 3, "sendRate": 20, "reconnectSeconds": 10}
//
// Every field is optional and defaults to the value above. A port outside 1..65535, a protocol
// version this build does not speak, a send rate outside 1..60 per second, reconnectSeconds outside
// 0..120 or an empty address or app id make the file fail to load with an error naming the field.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/asset.hpp"
#include "platform/engine/resources/resources.hpp"
#include "platform/network/protocol/limits.hpp"

namespace network {

struct NetworkSettings {
  static constexpr int kMaxSendRate = 60;

  // An IPv4 address; a host name is resolved with a blocking lookup.
  std::string address = "127.0.0.1";
  uint16_t port = 5055;
  std::string appId = "sideways";
  uint32_t protocolVersion = net::kProtocolVersion;
  // State stream ticks per second.
  int sendRate = 20;
  // How long a client that loses the relay while in a room keeps trying to get back into it; 0 gives
  // up at once.
  static constexpr int kMaxReconnectSeconds = 120;
  static constexpr int kDefaultReconnectSeconds = 10;
  int reconnectSeconds = kDefaultReconnectSeconds;
};

// Reads "HOST:PORT" with a port from 1 to 65535; the host is a name or an address, in brackets for
// IPv6. False, with nothing written, for anything else.
bool ParseHostPort(std::string_view text, std::string& host, uint16_t& port);

class NetworkSettingsAsset final : public engine::Asset {
 public:
  static constexpr const char* kResourcePath = "Network";

  // The parse function of the asset type "NetworkSettings".
  static std::shared_ptr<engine::Asset> Parse(engine::AssetReader& in);
  // The asset at "Network", or null after the loader's error line.
  static std::shared_ptr<const NetworkSettingsAsset> Load(engine::Resources& resources);

  NetworkSettings settings;
};

}  // namespace network
