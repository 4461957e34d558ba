#pragma once
// A relay hosted inside the game, so that players with only the game installed can meet: one of them
// hosts, the others enter the address shown. The relay itself comes from whoever installs the factory
// (the game executable, a test); the network module services it at the start of every frame, before
// its clients, and it ends with the module, telling its players goodbye.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/network/protocol/hosted_relay.hpp"

namespace network {

class RelayHosting {
 public:
  // Every address of this machine, so that others on the network can reach it.
  static constexpr const char* kBindAll = "0.0.0.0";

  void SetFactory(net::HostedRelayFactory factory) { factory_ = std::move(factory); }
  // Whether this build can host at all.
  bool available() const { return static_cast<bool>(factory_); }

  // Starts hosting on `port` (0: any free one), replacing a relay already hosted. False with `error`
  // saying why (no factory, the port is taken).
  bool Start(uint16_t port, const std::string& appId, std::string& error);
  // Tells every player goodbye at once; the relay goes on serving a moment longer, so that the
  // goodbyes reach players whose clients run in this process too.
  void Stop();
  bool isHosting() const { return relay_ != nullptr; }
  // 0 while not hosting.
  uint16_t port() const { return relay_ ? relay_->port() : 0; }
  // "192.168.1.5:5055" for each of this machine's network addresses other than loopback; the
  // loopback address alone when it has no other.
  std::vector<std::string> addressesForOthers() const;

  void Service();

 private:
  net::HostedRelayFactory factory_;
  std::unique_ptr<net::HostedRelay> relay_;
  std::unique_ptr<net::HostedRelay> closing_;
  std::chrono::steady_clock::time_point closingUntil_;
};

}  // namespace network
