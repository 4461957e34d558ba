// Following a cluster's master server to the game server that holds the room.
#include "platform/engine/log.hpp"
#include "platform/network/client/network_client.hpp"

namespace network {

void NetworkClient::Handle(net::GoToGameServer&) {}

}  // namespace network
