#pragma once
// The transport inside one process: a relay and its clients in one test or benchmark meet on a
// MemoryNetwork instead of loopback sockets, so what they measure is the game, not the kernel.
//
// What it models, and what not:
// - Hosts are reached by port; the host part of an address must be an IPv4 literal (any one: every
//   host of the network is "this machine"). A server bound to port 0 gets a free port of its own.
// - A packet leaves at its sender's next Service or Flush and is the receiver's to take at once:
//   no latency, no loss, no reordering on either channel. A packet over kMaxRelayMessageBytes is
//   refused unread, as by sockets: a server reports the first of each peer as TooLarge.
// - Connect, Disconnect and DisconnectNow give the events the socket transport gives, in the same
//   order (what was queued before a Disconnect arrives first). A host that goes is DisconnectNow to
//   each of its peers. Nobody is timed out: a peer is gone only when it says so or goes.
// - A connection to a port nobody listens on, or to a full server, goes unanswered as a socket's
//   would: it is taken once a listener there has a free slot, and ends (Disconnected) when its
//   host gives up on it with Disconnect. It never times out by itself.
// - One thread: hosts of one network are serviced from the thread that made them. Service never
//   waits, as nothing can arrive while its caller is busy waiting.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/network/protocol/transport.hpp"

namespace net {

namespace memory_transport {
struct Switchboard;
}

class MemoryNetwork {
 public:
  MemoryNetwork();
  ~MemoryNetwork();
  MemoryNetwork(const MemoryNetwork&) = delete;
  MemoryNetwork& operator=(const MemoryNetwork&) = delete;

  // Listens on `bind`'s port for up to `maxPeers` connections. Null with `error` set when the bind
  // address is not an IPv4 literal or the port is taken.
  std::unique_ptr<TransportHost> CreateServer(const Endpoint& bind, size_t maxPeers, std::string& error);
  // A host with one outgoing connection slot.
  std::unique_ptr<TransportHost> CreateClient(std::string& error);

  // The same two, for whoever opens hosts through the transport factories. The hosts they make keep
  // the network's state alive, so they may outlive this object.
  ServerTransportFactory servers() const;
  ClientTransportFactory clients() const;

 private:
  std::shared_ptr<memory_transport::Switchboard> board_;
};

}  // namespace net
