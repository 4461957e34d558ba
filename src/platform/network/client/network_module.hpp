#pragma once
// The network client as an engine service. The module holds the game's client, made on first use
// and connected only when the game asks, so offline play opens no socket. Its BeginFrame is the one
// per-frame dispatch in which every network callback of the frame runs.
#include <memory>
#include <vector>

#include "platform/engine/module.hpp"
#include "platform/network/client/network_client.hpp"
#include "platform/network/client/relay_hosting.hpp"

namespace engine {
class Engine;
}

namespace network {

class NetworkModule final : public engine::Module {
 public:
  explicit NetworkModule(engine::Engine& engine);

  // The game's client.
  NetworkClient& client() { return *clients_.front(); }
  // Another connection, serviced in the same dispatch and living as long as the module: several
  // players in one process (tests, a local spectator). Views must be bound to it (BindClient) unless
  // it instantiated them.
  NetworkClient& AddClient();

  // Where the clients open their connections, from their next connection on: sockets unless a
  // test or benchmark that runs a relay in this process puts them on a net::MemoryNetwork.
  void SetTransports(net::ClientTransportFactory transports) { transports_ = std::move(transports); }

  // The relay this game hosts for others, if it hosts one.
  RelayHosting& hosting() { return hosting_; }

  void BeginFrame() override;

 private:
  engine::Engine& engine_;
  // Before the clients, which hold on to it.
  net::ClientTransportFactory transports_;
  // Before the clients, so that it outlives them: its own players leave before it says goodbye.
  RelayHosting hosting_;
  std::vector<std::unique_ptr<NetworkClient>> clients_;
};

// The game's client on the current engine: network::Client().JoinLobby().
NetworkClient& Client();
// The relay hosting of the current engine's network module.
RelayHosting& Hosting();

}  // namespace network
