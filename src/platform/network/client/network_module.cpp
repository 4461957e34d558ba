#include "platform/network/client/network_module.hpp"

#include "platform/engine/runtime.hpp"
#include "platform/network/protocol/enet_transport.hpp"

namespace network {

NetworkModule::NetworkModule(engine::Engine& engine) : engine_(engine), transports_(net::CreateEnetClient) {
  clients_.push_back(std::make_unique<NetworkClient>(engine_, transports_));
}

NetworkClient& NetworkModule::AddClient() {
  clients_.push_back(std::make_unique<NetworkClient>(engine_, transports_));
  return *clients_.back();
}

void NetworkModule::BeginFrame() {
  // First, so that what the hosted relay sends this frame reaches the clients in the same dispatch.
  hosting_.Service();
  // By index: a callback may add a client.
  for (size_t i = 0; i < clients_.size(); ++i) clients_[i]->Service();
}

NetworkClient& Client() { return engine::CurrentEngine().Get<NetworkModule>().client(); }

RelayHosting& Hosting() { return engine::CurrentEngine().Get<NetworkModule>().hosting(); }

}  // namespace network
