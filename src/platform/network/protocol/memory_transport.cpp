/*
 * Passes packets between hosts of one process by letting a sender's Flush write straight into the
 * receiver's inbox. A connection is a pair of links, one in each host, pointing at each other.
 * Connect only records the wish; a later Flush looks the port up on the shared switchboard, pairs
 * the links and puts Connected in both inboxes. After that Send queues on the link, Flush moves
 * the packets over, and Service flushes and hands out one event. A side that goes must call
 * Dropped on the other, or a dangling pointer stays behind.
 */
#include "platform/network/protocol/memory_transport.hpp"

#include <arpa/inet.h>

#include <deque>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/network/protocol/limits.hpp"

namespace net {
namespace memory_transport {

class MemoryHost;

// Free ports are handed out from the start of the dynamic range, where a reader expects them.
constexpr uint32_t kFirstFreePort = 49152;
constexpr uint32_t kPortCount = 65536;

// Every host of one network by port, and who listens where.
struct Switchboard {
  // Holds the ports of clients as well as servers, so a server cannot bind a port that a client
  // was given.
  std::set<uint16_t> taken;
  std::map<uint16_t, MemoryHost*> listeners;
  uint32_t nextFree = kFirstFreePort;

  // 0 when every port is taken.
  uint16_t FreePort() {
    // The search resumes where the last one stopped and wraps from 65535 to 49152. The port found
    // is not reserved here; it counts as taken once the host's constructor inserts it.
    for (uint32_t tried = 0; tried < kPortCount; ++tried, ++nextFree) {
      if (nextFree >= kPortCount) nextFree = kFirstFreePort;
      const auto port = static_cast<uint16_t>(nextFree);
      if (port != 0 && !taken.contains(port)) return port;
    }
    return 0;
  }
};

bool IsIpv4Literal(const std::string& host) {
  in_addr address{};
  return inet_pton(AF_INET, host.c_str(), &address) == 1;
}

std::string AddressOf(uint16_t port) { return "memory:" + std::to_string(port); }

class MemoryHost final : public TransportHost {
 public:
  MemoryHost(std::shared_ptr<Switchboard> board, uint16_t port, size_t maxPeers, bool listening)
      : board_(std::move(board)), port_(port), maxPeers_(maxPeers), listening_(listening) {
    board_->taken.insert(port_);
    if (listening_) board_->listeners[port_] = this;
  }
  ~MemoryHost() override {
    // Peers must forget this host before it is freed, since their links hold a plain pointer to
    // it.
    for (auto& [id, link] : links_)
      if (link.remote) link.remote->Dropped(link.remotePeer);
    board_->taken.erase(port_);
    if (listening_) board_->listeners.erase(port_);
  }
  MemoryHost(const MemoryHost&) = delete;
  MemoryHost& operator=(const MemoryHost&) = delete;

  PeerId Connect(const Endpoint& remote) override {
    // A link still waiting for an answer fills a slot too, so a client host, made with one slot,
    // refuses a second Connect until its first link is gone.
    if (!IsIpv4Literal(remote.host) || links_.size() >= maxPeers_) return kNoPeer;
    const PeerId id = nextId_++;
    links_[id].remotePort = remote.port;
    pending_ = true;
    return id;
  }

  bool Send(PeerId peer, Channel channel, std::span<const uint8_t> bytes) override {
    const auto it = links_.find(peer);
    // Before the handshake there is no remote, so packets sent ahead of Connected are refused, not
    // queued.
    if (it == links_.end() || !it->second.remote || it->second.closing) return false;
    it->second.outgoing.push_back({channel, std::vector<uint8_t>(bytes.begin(), bytes.end())});
    pending_ = true;
    return true;
  }

  void SendToMany(std::span<const PeerId> peers, Channel channel, std::span<const uint8_t> bytes) override {
    for (PeerId peer : peers) Send(peer, channel, bytes);
  }

  bool Service(TransportEvent& event, uint32_t /*timeoutMs*/) override {
    Flush();
    if (inbox_.empty()) return false;
    event = std::move(inbox_.front());
    inbox_.pop_front();
    return true;
  }

  // Connection requests go first, then each link's packets in the order they were sent, then the
  // goodbyes asked for, so that a Disconnect never overtakes what was queued before it.
  void Flush() override {
    if (!pending_) return;
    // Cleared before the walk, so that a handshake failing below can set it again.
    pending_ = false;
    for (auto it = links_.begin(); it != links_.end();) {
      const PeerId id = it->first;
      Link& link = it->second;
      // A closing link that was never answered skips the handshake and falls through to its
      // Disconnected event.
      if (!link.remote && !link.closing && !Handshake(id, link)) {
        pending_ = true;  // asks again at the next Flush
        ++it;
        continue;
      }
      if (link.remote) {
        for (Packet& packet : link.outgoing) link.remote->Receive(link.remotePeer, packet);
        link.outgoing.clear();
      }
      if (link.closing) {
        // Comes after the packets above: Dropped erases the peer's link and queues its
        // Disconnected behind them.
        if (link.remote) link.remote->Dropped(link.remotePeer);
        Report(TransportEvent::Kind::Disconnected, id);
        it = links_.erase(it);
      } else {
        ++it;
      }
    }
  }

  void Disconnect(PeerId peer) override {
    const auto it = links_.find(peer);
    if (it == links_.end()) return;
    it->second.closing = true;
    pending_ = true;
  }

  // Takes effect at once: packets still queued here are lost, and the caller gets no event, while
  // a connected other side gets Disconnected.
  void DisconnectNow(PeerId peer) override {
    const auto it = links_.find(peer);
    if (it == links_.end()) return;
    if (it->second.remote) it->second.remote->Dropped(it->second.remotePeer);
    links_.erase(it);
  }

  uint16_t port() const override { return port_; }
  // Also counts links still waiting for an answer or for their goodbye to be flushed.
  size_t connectedPeers() const override { return links_.size(); }

 private:
  struct Packet {
    Channel channel = Channel::Reliable;
    std::vector<uint8_t> bytes;
  };
  // One connection. Until the handshake `remote` is null and `remotePort` says where it goes.
  struct Link {
    uint16_t remotePort = 0;
    MemoryHost* remote = nullptr;
    // Each host numbers its own links, so the client's peer 1 may be the server's peer 5. Calls
    // into the remote must pass this id, not the local one.
    PeerId remotePeer = kNoPeer;
    bool closing = false;
    bool tooLargeReported = false;
    std::vector<Packet> outgoing;
  };

  // Asks the listener on the link's port to take it; false while nobody listens there or it has no
  // free slot, as a socket's request would go unanswered.
  bool Handshake(PeerId id, Link& link) {
    const auto listener = board_->listeners.find(link.remotePort);
    if (listener == board_->listeners.end()) return false;
    MemoryHost& server = *listener->second;
    if (server.links_.size() >= server.maxPeers_) return false;
    link.remote = &server;
    // Accept builds the server's half from this host and id, and returns the id the server chose.
    link.remotePeer = server.Accept(*this, id);
    Report(TransportEvent::Kind::Connected, id, AddressOf(server.port_));
    return true;
  }

  PeerId Accept(MemoryHost& client, PeerId clientPeer) {
    const PeerId id = nextId_++;
    Link& link = links_[id];
    link.remotePort = client.port_;
    link.remote = &client;
    link.remotePeer = clientPeer;
    Report(TransportEvent::Kind::Connected, id, AddressOf(client.port_));
    return id;
  }

  void Receive(PeerId peer, Packet& packet) {
    // As over sockets: a packet over the cap is refused unread, and a server says so once a peer.
    if (packet.bytes.size() > kMaxRelayMessageBytes) {
      // Exactly 262,144 bytes still pass; one more is refused. A client drops such a packet
      // without an event. The flag lives in the link, so a new connection can be reported again.
      const auto it = links_.find(peer);
      if (!listening_ || it == links_.end() || it->second.tooLargeReported) return;
      it->second.tooLargeReported = true;
      Report(TransportEvent::Kind::TooLarge, peer).declaredBytes = packet.bytes.size();
      return;
    }
    TransportEvent& event = Report(TransportEvent::Kind::Received, peer);
    event.channel = packet.channel;
    // Takes the buffer out of the sender's queue, which Flush clears right after.
    event.data = std::move(packet.bytes);
  }

  // The other side went (DisconnectNow, a Disconnect flushed, or its host destroyed).
  void Dropped(PeerId peer) {
    // A link already erased on this side gives no second Disconnected.
    if (links_.erase(peer) > 0) Report(TransportEvent::Kind::Disconnected, peer);
  }

  TransportEvent& Report(TransportEvent::Kind kind, PeerId peer, std::string address = {}) {
    TransportEvent& event = inbox_.emplace_back();
    event.kind = kind;
    event.peer = peer;
    event.address = std::move(address);
    event.declaredBytes = 0;
    return event;
  }

  // Shared, so the destructor can still give its port back after the MemoryNetwork is gone.
  std::shared_ptr<Switchboard> board_;
  uint16_t port_;
  size_t maxPeers_;
  bool listening_;
  // Counts up instead of reusing the ids of closed links, so an old event left in the inbox is not
  // mistaken for a newer peer's.
  PeerId nextId_ = 1;
  // Something waits for the next Flush.
  bool pending_ = false;
  std::map<PeerId, Link> links_;
  std::deque<TransportEvent> inbox_;
};

std::unique_ptr<TransportHost> CreateServer(const std::shared_ptr<Switchboard>& board, const Endpoint& bind,
                                            size_t maxPeers, std::string& error) {
  if (!IsIpv4Literal(bind.host)) {
    error = "bind address '" + bind.host + "' is not an IPv4 address";
    return nullptr;
  }
  const uint16_t port = bind.port != 0 ? bind.port : board->FreePort();
  // A zero here means that the search for a free port found none.
  if (port == 0 || board->taken.contains(port)) {
    error = "cannot listen on " + bind.host + ":" + std::to_string(bind.port) + " (the port is taken)";
    return nullptr;
  }
  return std::make_unique<MemoryHost>(board, port, maxPeers, true);
}

std::unique_ptr<TransportHost> CreateClient(const std::shared_ptr<Switchboard>& board, std::string& error) {
  const uint16_t port = board->FreePort();
  if (port == 0) {
    error = "cannot create a client host (every port is taken)";
    return nullptr;
  }
  // One slot and not listening: it takes a port but never enters the listeners, so no handshake
  // can reach it.
  return std::make_unique<MemoryHost>(board, port, 1, false);
}

}  // namespace memory_transport

MemoryNetwork::MemoryNetwork() : board_(std::make_shared<memory_transport::Switchboard>()) {}
MemoryNetwork::~MemoryNetwork() = default;

std::unique_ptr<TransportHost> MemoryNetwork::CreateServer(const Endpoint& bind, size_t maxPeers,
                                                           std::string& error) {
  return memory_transport::CreateServer(board_, bind, maxPeers, error);
}

std::unique_ptr<TransportHost> MemoryNetwork::CreateClient(std::string& error) {
  return memory_transport::CreateClient(board_, error);
}

ServerTransportFactory MemoryNetwork::servers() const {
  // Captures the board, not this, so the factory too works on after the network object is
  // destroyed.
  return [board = board_](const Endpoint& bind, size_t maxPeers, std::string& error) {
    return memory_transport::CreateServer(board, bind, maxPeers, error);
  };
}

ClientTransportFactory MemoryNetwork::clients() const {
  return [board = board_](std::string& error) { return memory_transport::CreateClient(board, error); };
}

}  // namespace net
