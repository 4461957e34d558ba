#pragma once
// The one seam between the protocol and the network library. The relay and the client only talk to
// this interface, so tests can run both in one process, over loopback sockets or a MemoryNetwork.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/network/protocol/channel.hpp"

namespace net {

// Names a connection for as long as the host lives; never reused.
using PeerId = uint32_t;
inline constexpr PeerId kNoPeer = 0;

struct Endpoint {
  std::string host;
  uint16_t port = 0;
};

struct TransportEvent {
  // TooLarge: a packet over the host's cap that the peer began to send was refused unread (only a
  // server host caps and reports them); `declaredBytes` is the size the peer gave it.
  enum class Kind : uint8_t { Connected, Disconnected, Received, TooLarge };
  Kind kind = Kind::Received;
  PeerId peer = kNoPeer;
  Channel channel = Channel::Reliable;
  std::vector<uint8_t> data;
  size_t declaredBytes = 0;
  // "ip:port" of the remote side, set on Connected.
  std::string address;
};

class TransportHost {
 public:
  virtual ~TransportHost() = default;

  // Starts connecting; a Connected or Disconnected event follows. kNoPeer if the address does not
  // resolve or no slot is free.
  virtual PeerId Connect(const Endpoint& remote) = 0;
  // Queues a packet; it leaves at the next Service or Flush. False if the peer is unknown.
  virtual bool Send(PeerId peer, Channel channel, std::span<const uint8_t> bytes) = 0;
  // One packet shared by many peers, cheaper than a copy each.
  virtual void SendToMany(std::span<const PeerId> peers, Channel channel, std::span<const uint8_t> bytes) = 0;
  // Sends what is queued and returns the next event, waiting up to timeoutMs for one.
  virtual bool Service(TransportEvent& event, uint32_t timeoutMs) = 0;
  virtual void Flush() = 0;
  // Lets queued packets go out first; a Disconnected event follows once the peer confirms.
  virtual void Disconnect(PeerId peer) = 0;
  // Drops the peer at once; no event follows.
  virtual void DisconnectNow(PeerId peer) = 0;

  // The local port, as bound (useful after binding port 0).
  virtual uint16_t port() const = 0;
  virtual size_t connectedPeers() const = 0;
};

// Where a program opens its hosts: sockets (enet_transport.hpp) in the game and the relay, a
// MemoryNetwork (memory_transport.hpp) where one process runs a relay and its clients. Each
// returns null with `error` set when it cannot.
using ServerTransportFactory =
    std::function<std::unique_ptr<TransportHost>(const Endpoint& bind, size_t maxPeers, std::string& error)>;
using ClientTransportFactory = std::function<std::unique_ptr<TransportHost>(std::string& error)>;

}  // namespace net
