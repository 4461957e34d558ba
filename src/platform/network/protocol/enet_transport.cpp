#include "platform/network/protocol/enet_transport.hpp"

#include <enet/enet.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "platform/network/protocol/limits.hpp"

namespace net {
namespace {

bool InitializeEnetOnce() {
  static const bool ok = [] {
    if (enet_initialize() != 0) return false;
    std::atexit(enet_deinitialize);
    return true;
  }();
  return ok;
}

std::string AddressText(const ENetAddress& address) {
  char ip[64] = {};
  if (enet_address_get_host_ip(&address, ip, sizeof ip) != 0) std::strcpy(ip, "?");
  return std::string(ip) + ":" + std::to_string(address.port);
}

// ENet would otherwise reassemble packets of up to 32 MB before anyone looks at them. The relay takes
// packets up to the protocol's relay limit, so that any oversized client message reaches the relay's
// size check and earns a Goodbye saying why; anything beyond is discarded by ENet unread.
constexpr size_t kServerPacketCap = kMaxRelayMessageBytes;
constexpr size_t kServerWaitingDataCap = 4 * kMaxRelayMessageBytes;

// A relay that never answers (nothing listens on that port, a firewall) is given up after this long,
// instead of ENet's up to 30 s of retries; once connected, ENet's own timeouts apply again.
constexpr enet_uint32 kConnectTimeoutMs = 5000;

// Once connected, a peer that has acknowledged nothing for kPeerTimeoutMs is gone (ENet's own default
// waits up to 30 s, which leaves a dead player's car on the track that long). Every peer is pinged
// each kPingIntervalMs, also while earlier pings wait for their answer (ENet's own keep-alive sends
// one at a time and backs off), so a link that loses one packet in ten still answers many times
// within the timeout.
constexpr enet_uint32 kPingIntervalMs = 150;
constexpr enet_uint32 kPeerTimeoutMs = 2000;
constexpr enet_uint32 kSettleMs = 2500;

void* ToPeerData(PeerId id) { return reinterpret_cast<void*>(static_cast<uintptr_t>(id)); }
PeerId FromPeerData(const void* data) { return static_cast<PeerId>(reinterpret_cast<uintptr_t>(data)); }

class EnetHost final : public TransportHost {
 public:
  explicit EnetHost(ENetHost* host) : host_(host) {
    ENetAddress bound{};
    if (enet_socket_get_address(host_->socket, &bound) == 0) port_ = bound.port;
  }
  ~EnetHost() override {
    for (auto& [id, peer] : peers_) enet_peer_disconnect_now(peer, 0);
    enet_host_flush(host_);
    enet_host_destroy(host_);
  }
  EnetHost(const EnetHost&) = delete;
  EnetHost& operator=(const EnetHost&) = delete;

  PeerId Connect(const Endpoint& remote) override {
    ENetAddress address{};
    if (enet_address_set_host(&address, remote.host.c_str()) != 0) return kNoPeer;
    address.port = remote.port;
    ENetPeer* peer = enet_host_connect(host_, &address, kChannelCount, 0);
    if (peer == nullptr) return kNoPeer;
    enet_peer_timeout(peer, 0, kConnectTimeoutMs, kConnectTimeoutMs);
    return Track(peer);
  }

  bool Send(PeerId id, Channel channel, std::span<const uint8_t> bytes) override {
    ENetPeer* peer = Find(id);
    if (peer == nullptr) return false;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), FlagsFor(channel));
    if (packet == nullptr) return false;
    if (enet_peer_send(peer, static_cast<enet_uint8>(channel), packet) != 0) {
      enet_packet_destroy(packet);
      return false;
    }
    return true;
  }

  void SendToMany(std::span<const PeerId> ids, Channel channel, std::span<const uint8_t> bytes) override {
    if (ids.empty()) return;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), FlagsFor(channel));
    if (packet == nullptr) return;
    for (PeerId id : ids) {
      if (ENetPeer* peer = Find(id)) enet_peer_send(peer, static_cast<enet_uint8>(channel), packet);
    }
    // ENet frees a packet once every peer holding it has sent it; one nobody took is ours to free.
    if (packet->referenceCount == 0) enet_packet_destroy(packet);
  }

  bool Service(TransportEvent& out, uint32_t timeoutMs) override {
    ForgiveStall();
    PingWhenDue();
    ENetEvent event{};
    // Events already received come first, so draining a burst costs no system calls.
    int status = enet_host_check_events(host_, &event);
    if (status == 0) status = enet_host_service(host_, &event, timeoutMs);
    if (status <= 0) return false;
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        // A peer just connected is busy setting up (a game loading its scene): the tight timeout
        // waits a moment.
        enet_peer_timeout(event.peer, 0, kConnectTimeoutMs, kConnectTimeoutMs);
        out.kind = TransportEvent::Kind::Connected;
        out.peer = event.peer->data != nullptr ? FromPeerData(event.peer->data) : Track(event.peer);
        settling_[out.peer] = enet_time_get() + kSettleMs;
        out.address = AddressText(event.peer->address);
        out.data.clear();
        return true;
      case ENET_EVENT_TYPE_DISCONNECT:
        out.kind = TransportEvent::Kind::Disconnected;
        out.peer = FromPeerData(event.peer->data);
        out.data.clear();
        Forget(event.peer);
        return true;
      case ENET_EVENT_TYPE_RECEIVE:
        out.kind = TransportEvent::Kind::Received;
        out.peer = FromPeerData(event.peer->data);
        out.channel = event.channelID == 0 ? Channel::Reliable : Channel::Stream;
        out.data.assign(event.packet->data, event.packet->data + event.packet->dataLength);
        enet_packet_destroy(event.packet);
        return true;
      case ENET_EVENT_TYPE_NONE:
        break;
    }
    return false;
  }

  void Flush() override { enet_host_flush(host_); }

  void Disconnect(PeerId id) override {
    if (ENetPeer* peer = Find(id)) enet_peer_disconnect_later(peer, 0);
  }

  void DisconnectNow(PeerId id) override {
    ENetPeer* peer = Find(id);
    if (peer == nullptr) return;
    enet_peer_disconnect_now(peer, 0);
    peer->data = nullptr;
    peers_.erase(id);
  }

  uint16_t port() const override { return port_; }
  size_t connectedPeers() const override { return peers_.size(); }

 private:
  static enet_uint32 FlagsFor(Channel channel) {
    return channel == Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
  }

  // ENet checks its timeouts before it reads what has arrived, so after a long frame of our own (a
  // scene being built) every peer would look silent for that long. Such a frame extends the timeouts
  // until the next service has read the answers waiting.
  void ForgiveStall() {
    const enet_uint32 now = enet_time_get();
    const enet_uint32 stalled = now - lastServiceMs_;
    lastServiceMs_ = now;
    const enet_uint32 timeout = stalled > kPeerTimeoutMs / 2 ? kPeerTimeoutMs + stalled : kPeerTimeoutMs;
    if (timeout == appliedTimeoutMs_) return;
    appliedTimeoutMs_ = timeout;
    for (const auto& [id, peer] : peers_)
      if (peer->state == ENET_PEER_STATE_CONNECTED && !settling_.contains(id))
        enet_peer_timeout(peer, 0, timeout, timeout);
  }

  void PingWhenDue() {
    const enet_uint32 now = enet_time_get();
    if (now - lastPingMs_ < kPingIntervalMs) return;
    lastPingMs_ = now;
    for (const auto& [id, peer] : peers_)
      if (peer->state == ENET_PEER_STATE_CONNECTED) enet_peer_ping(peer);
    std::erase_if(settling_, [&](const auto& entry) {
      if (static_cast<int32_t>(now - entry.second) < 0) return false;
      if (ENetPeer* peer = Find(entry.first)) enet_peer_timeout(peer, 0, appliedTimeoutMs_, appliedTimeoutMs_);
      return true;
    });
  }

  PeerId Track(ENetPeer* peer) {
    const PeerId id = nextId_++;
    peer->data = ToPeerData(id);
    peers_[id] = peer;
    return id;
  }
  void Forget(ENetPeer* peer) {
    peers_.erase(FromPeerData(peer->data));
    peer->data = nullptr;
  }
  ENetPeer* Find(PeerId id) const {
    const auto it = peers_.find(id);
    return it == peers_.end() ? nullptr : it->second;
  }

  ENetHost* host_;
  uint16_t port_ = 0;
  PeerId nextId_ = 1;
  enet_uint32 lastPingMs_ = 0;
  enet_uint32 lastServiceMs_ = enet_time_get();
  enet_uint32 appliedTimeoutMs_ = kPeerTimeoutMs;
  // Peers connected moments ago, with when their tight timeout starts.
  std::unordered_map<PeerId, enet_uint32> settling_;
  std::unordered_map<PeerId, ENetPeer*> peers_;
};

}  // namespace

std::unique_ptr<TransportHost> CreateEnetServer(const Endpoint& bind, size_t maxPeers, std::string& error) {
  if (!InitializeEnetOnce()) {
    error = "ENet failed to initialise";
    return nullptr;
  }
  ENetAddress address{};
  if (enet_address_set_host_ip(&address, bind.host.c_str()) != 0) {
    error = "bind address '" + bind.host + "' is not an IPv4 address";
    return nullptr;
  }
  address.port = bind.port;
  ENetHost* host = enet_host_create(&address, maxPeers, kChannelCount, 0, 0);
  if (host == nullptr) {
    error = "cannot listen on " + bind.host + ":" + std::to_string(bind.port) + " (" + std::strerror(errno) + ")";
    return nullptr;
  }
  host->maximumPacketSize = kServerPacketCap;
  host->maximumWaitingData = kServerWaitingDataCap;
  return std::make_unique<EnetHost>(host);
}

std::unique_ptr<TransportHost> CreateEnetClient(std::string& error) {
  if (!InitializeEnetOnce()) {
    error = "ENet failed to initialise";
    return nullptr;
  }
  ENetHost* host = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
  if (host == nullptr) {
    error = std::string("cannot create a client socket (") + std::strerror(errno) + ")";
    return nullptr;
  }
  host->maximumPacketSize = kMaxRelayMessageBytes;
  return std::make_unique<EnetHost>(host);
}

}  // namespace net
