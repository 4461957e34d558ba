#pragma once
// The transport over ENet: channel 0 reliable ordered, channel 1 unreliable sequenced.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/network/protocol/transport.hpp"

namespace net {

// Binds `bind` (an IPv4 literal; port 0 lets the system pick). Null with `error` set on failure.
// Packets far over the client message limit are discarded by ENet before reassembly. One ENet host
// numbers at most 4,095 peers; for more, several hosts share the port, serviced as one.
std::unique_ptr<TransportHost> CreateEnetServer(const Endpoint& bind, size_t maxPeers, std::string& error);
// The same with hosts of `peersPerHost` slots (1 to 4,095), so a test can see several hosts share a
// port without thousands of clients.
std::unique_ptr<TransportHost> CreateEnetServerOfHosts(const Endpoint& bind, size_t maxPeers, size_t peersPerHost,
                                                       std::string& error);
// A host with one outgoing connection slot.
std::unique_ptr<TransportHost> CreateEnetClient(std::string& error);
// The socket a host made by CreateEnetClient reads, for a program that waits on many clients at once
// (a benchmark's); -1 for any other host.
int EnetClientSocket(const TransportHost& host);

}  // namespace net
