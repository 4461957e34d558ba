#pragma once
// The network client as an engine service. The module holds the game's client, made on first use
// and connected only when the game asks, so offline play opens no socket. Its BeginFrame is the one
// per-frame dispatch in which every network callback of the frame runs.
#include <memory>
#include <vector>

#include "platform/engine/module.hpp"
#include "platform/network/client/network_client.hpp"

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

  void BeginFrame() override;

 private:
  engine::Engine& engine_;
  std::vector<std::unique_ptr<NetworkClient>> clients_;
};

// The game's client on the current engine: network::Client().JoinLobby().
NetworkClient& Client();

}  // namespace network
