#pragma once
// The relay as a library inside another process: the game's "host a match here". It serves with the
// standalone relay's defaults, logs through the relay log's sink, and says goodbye to every client
// when it is destroyed, so its players hear the usual shutdown cause.
#include <memory>
#include <string>

#include "platform/network/protocol/enet_transport.hpp"
#include "platform/network/protocol/hosted_relay.hpp"
#include "server/relay/relay_log.hpp"

namespace relay {

// A net::HostedRelayFactory. `sink` receives the relay's log lines (stderr when empty); `servers`
// opens its host (a socket, or a net::MemoryNetwork's for a test with everyone in one process).
std::unique_ptr<net::HostedRelay> StartEmbeddedRelay(const std::string& bind, uint16_t port,
                                                     const std::string& appId, std::string& error,
                                                     RelayLog::Sink sink = {},
                                                     const net::ServerTransportFactory& servers = net::CreateEnetServer);

}  // namespace relay
