#include "platform/network/protocol/enet_transport.hpp"

#include <enet/enet.h>

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/network/protocol/enet_resends.hpp"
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
// packets up to the protocol's relay limit, so that an oversized client message reaches the relay's
// size check and earns a Goodbye saying why. ENet discards anything beyond unread and without a word
// (its sender would resend the first fragment until its connection timed out), so the server reads
// the fragment headers of every datagram first and reports such a packet as TooLarge.
constexpr size_t kServerPacketCap = kMaxRelayMessageBytes;
constexpr size_t kServerWaitingDataCap = 4 * kMaxRelayMessageBytes;
// ENet numbers a host's peers in 12 bits; more peers take more hosts (EnetHostGroup).
constexpr size_t kMaxPeersPerHost = ENET_PROTOCOL_MAXIMUM_PEER_ID;

// A relay that never answers (nothing listens on that port, a firewall) is given up after this long,
// instead of ENet's up to 30 s of retries.
constexpr enet_uint32 kConnectTimeoutMs = 5000;

// Once connected, a peer we have heard nothing from for kPeerTimeoutMs is gone: no packet, and no
// acknowledgement of the pings sent every kPingIntervalMs (also while earlier pings wait for their
// answer, where ENet's own keep-alive sends one at a time and backs off). Heard counts every packet,
// so a link that loses one packet in ten answers dozens of times within the timeout. ENet's own
// timeout judges a peer by its oldest unacknowledged packet, whose resends back off exponentially:
// a few losses of that one packet in a row would drop a healthy peer within 2 s. It is left at
// kTransportGiveUpMs, long past ours, for peers that keep answering but never take a packet.
// A peer we both heard from and sent to within kPingIntervalMs needs no ping: each side already
// hears the other (a streaming player), and a ping with its acknowledgement would cost the relay two
// more datagrams per player every interval.
constexpr enet_uint32 kPingIntervalMs = 150;
constexpr enet_uint32 kPeerTimeoutMs = 2000;
constexpr enet_uint32 kTransportGiveUpMs = 30000;
// ENet drops a share of a peer's unreliable packets whenever a round trip takes longer than the last
// one by twice its variance, and wins the share back slowly. Our round trips jitter with the frames
// of whoever answers and with the machine's load, not with the network: 2,000 players streaming
// through a mostly idle relay lost half their state updates this way, on both legs. Every update is
// sent; they are small, and a congested link drops its own.
constexpr enet_uint32 kThrottleDeceleration = 0;
// Packets sent while more keep arriving wait at most this long to share their peer's next datagram:
// a relay's pass under load would otherwise hold them for thousands of events.
constexpr auto kLongestHold = std::chrono::milliseconds(1);
// A peer connected moments ago is busy setting up (a game loading its scene): for kSettleMs it has
// the connect timeout instead.
constexpr enet_uint32 kSettleMs = 2500;

void* ToPeerData(PeerId id) { return reinterpret_cast<void*>(static_cast<uintptr_t>(id)); }
PeerId FromPeerData(const void* data) { return static_cast<PeerId>(reinterpret_cast<uintptr_t>(data)); }

class EnetHost;
// The host inside enet_host_service on this thread, for the datagram reader ENet calls there.
thread_local EnetHost* servicing = nullptr;
int ReadFragmentHeaders(ENetHost* host, ENetEvent* event);

class EnetHost final : public TransportHost {
 public:
  explicit EnetHost(ENetHost* host) : host_(host) {
    ENetAddress bound{};
    if (enet_socket_get_address(host_->socket, &bound) == 0) port_ = bound.port;
  }
  ~EnetHost() override {
    HandOver();
    for (auto& [id, tracked] : peers_) enet_peer_disconnect_now(tracked.peer, 0);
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

  // Refused at once for what ENet would refuse when the packet is handed over: a peer not connected,
  // or a packet over the cap.
  bool Send(PeerId id, Channel channel, std::span<const uint8_t> bytes) override {
    Tracked* tracked = Find(id);
    if (tracked == nullptr || tracked->peer->state != ENET_PEER_STATE_CONNECTED || bytes.size() > host_->maximumPacketSize)
      return false;
    ENetPacket* packet = Made(bytes, channel);
    if (packet == nullptr) return false;
    Hold(id, *tracked, channel, packet);
    return true;
  }

  void SendToMany(std::span<const PeerId> ids, Channel channel, std::span<const uint8_t> bytes) override {
    if (ids.empty()) return;
    ENetPacket* packet = Made(bytes, channel);
    if (packet == nullptr) return;
    for (PeerId id : ids) {
      if (Tracked* tracked = Find(id)) Hold(id, *tracked, channel, packet);
    }
  }

  bool Service(TransportEvent& out, uint32_t timeoutMs) override { return Next(out, timeoutMs, /*receive=*/true); }
  // What has arrived and is still to be reported, without a system call.
  bool Pending(TransportEvent& out) { return Next(out, 0, /*receive=*/false); }
  int socket() const { return host_->socket; }

  // ENet's flush walks every peer slot; with nothing queued since the last service there is nothing
  // to send, and a relay of thousands would pay that walk on every pass.
  void Flush() override {
    HandOver();
    if (!queued_) return;
    enet_host_flush(host_);
    queued_ = false;
  }

  void Disconnect(PeerId id) override {
    // What was sent before goes first; ENet disconnects once the peer's queue is empty.
    HandOver();
    if (Tracked* tracked = Find(id)) {
      enet_peer_disconnect_later(tracked->peer, 0);
      queued_ = true;
    }
  }

  void DisconnectNow(PeerId id) override {
    Tracked* tracked = Find(id);
    if (tracked == nullptr) return;
    ENetPeer* peer = tracked->peer;
    enet_peer_disconnect_now(peer, 0);
    Forget(peer);
  }

  uint16_t port() const override { return port_; }
  size_t connectedPeers() const override { return peers_.size(); }

  // Seen by ReadFragmentHeaders: `peer` began a packet of `bytes`, over the cap. Reported once.
  void TooLarge(ENetPeer* peer, size_t bytes) {
    if (peer->data == nullptr) return;
    const PeerId id = FromPeerData(peer->data);
    if (const auto it = peers_.find(id); it != peers_.end() && !it->second.tooLargeReported) {
      it->second.tooLargeReported = true;
      tooLarge_.emplace_back(id, bytes);
    }
  }

 private:
  bool Next(TransportEvent& out, uint32_t timeoutMs, bool receive) {
    const enet_uint32 now = enet_time_get();
    ForgiveStall(now);
    PingWhenDue(now);
    PromptResends(now);
    if (!timedOut_.empty()) {
      out.kind = TransportEvent::Kind::Disconnected;
      out.peer = timedOut_.back();
      out.data.clear();
      timedOut_.pop_back();
      return true;
    }
    if (ReportTooLarge(out)) return true;
    ENetEvent event{};
    // Events already received come first, so draining a burst costs no system calls.
    int status = enet_host_check_events(host_, &event);
    if (status == 0 && receive) {
      // What this pass sends waits while more arrives, so that a peer sent several packets in one pass
      // gets them in one datagram; once nothing more has come, or it has waited kLongestHold, it goes
      // out, before any wait.
      bool justRead = false;
      if (!held_.empty()) {
        if (std::chrono::steady_clock::now() - heldSince_ < kLongestHold) {
          status = ServiceEnet(event, 0);
          justRead = true;
        }
        if (status == 0) HandOver();
      }
      // Having just read, with no wait asked for, the packets only need sending: ENet's flush, not a
      // second service, which would walk the peers twice more and read the socket again.
      if (status == 0 && justRead && timeoutMs == 0) {
        Flush();
      } else if (status == 0) {
        status = ServiceEnet(event, timeoutMs);
      }
    }
    if (status <= 0) return ReportTooLarge(out);
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT: {
        enet_peer_timeout(event.peer, 0, kTransportGiveUpMs, kTransportGiveUpMs);
        event.peer->packetThrottleDeceleration = kThrottleDeceleration;
        out.kind = TransportEvent::Kind::Connected;
        out.peer = event.peer->data != nullptr ? FromPeerData(event.peer->data) : Track(event.peer);
        if (const auto it = peers_.find(out.peer); it != peers_.end()) HeardNow(it->second, enet_time_get() + kSettleMs);
        out.address = AddressText(event.peer->address);
        out.data.clear();
        return true;
      }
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
        if (const auto it = peers_.find(out.peer); it != peers_.end()) it->second.heardMs = enet_time_get();
        out.data.assign(event.packet->data, event.packet->data + event.packet->dataLength);
        enet_packet_destroy(event.packet);
        return true;
      case ENET_EVENT_TYPE_NONE:
        break;
    }
    return false;
  }

  // Sends what ENet holds, reads what has come, waiting up to timeoutMs for something.
  int ServiceEnet(ENetEvent& event, uint32_t timeoutMs) {
    servicing = this;
    const int status = enet_host_service(host_, &event, timeoutMs);
    servicing = nullptr;
    queued_ = false;
    return status;
  }

  bool ReportTooLarge(TransportEvent& out) {
    if (tooLarge_.empty()) return false;
    out.kind = TransportEvent::Kind::TooLarge;
    out.peer = tooLarge_.back().first;
    out.declaredBytes = tooLarge_.back().second;
    out.data.clear();
    tooLarge_.pop_back();
    return true;
  }

  // A peer, when it was last heard from (its packets; acknowledgements ENet notes itself), and when
  // its tight timeout starts.
  struct Tracked {
    ENetPeer* peer = nullptr;
    enet_uint32 heardMs = 0;
    enet_uint32 settledMs = 0;
    // When we last queued a packet for it.
    enet_uint32 sentMs = 0;
    bool tooLargeReported = false;
  };

  ENetPacket* Made(std::span<const uint8_t> bytes, Channel channel) {
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), FlagsFor(channel));
    if (packet != nullptr) made_.push_back(packet);
    return packet;
  }

  void Hold(PeerId id, Tracked& tracked, Channel channel, ENetPacket* packet) {
    if (held_.empty()) heldSince_ = std::chrono::steady_clock::now();
    held_.push_back({id, channel, packet});
    tracked.sentMs = lastServiceMs_;
  }

  // Gives ENet the packets held, in the order sent, to the peers still here: one dropped since (its
  // slot perhaps another's by now) is skipped.
  void HandOver() {
    for (const Held& held : held_) {
      if (Tracked* tracked = Find(held.peer);
          tracked && enet_peer_send(tracked->peer, static_cast<enet_uint8>(held.channel), held.packet) == 0)
        queued_ = true;
    }
    held_.clear();
    // ENet frees a packet once every peer holding it has sent it; one nobody took is ours to free.
    for (ENetPacket* packet : made_)
      if (packet->referenceCount == 0) enet_packet_destroy(packet);
    made_.clear();
  }

  static void HeardNow(Tracked& tracked, enet_uint32 settledMs) {
    tracked.heardMs = enet_time_get();
    tracked.settledMs = settledMs;
  }

  static enet_uint32 FlagsFor(Channel channel) {
    return channel == Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
  }

  // After a long frame of our own (a scene being built) every peer would look silent for that long,
  // though their packets wait unread: time we were not listening does not count against them.
  void ForgiveStall(enet_uint32 now) {
    const enet_uint32 stalled = now - lastServiceMs_;
    lastServiceMs_ = now;
    if (stalled <= kPeerTimeoutMs / 2) return;
    for (auto& [id, tracked] : peers_) tracked.heardMs = LastHeard(tracked) + stalled;
  }

  // The later of the last packet and the last acknowledgement.
  static enet_uint32 LastHeard(const Tracked& tracked) {
    const enet_uint32 acknowledged = tracked.peer->lastReceiveTime;
    return EnetTimeBefore(tracked.heardMs, acknowledged) ? acknowledged : tracked.heardMs;
  }

  // A peer still kept answers, or is still within its connect timeout (silent ones are dropped), so
  // its lost packets are tried again promptly. Once a millisecond at most: draining a burst of events
  // calls Service many times at once. The walk is over ENet's peer slots, which lie side by side, not
  // over the map's nodes: a relay of thousands pays it every millisecond. A slot we track has its id.
  void PromptResends(enet_uint32 now) {
    if (now == lastResendLookMs_) return;
    lastResendLookMs_ = now;
    for (ENetPeer* peer = host_->peers; peer < host_->peers + host_->peerCount; ++peer)
      if (peer->data != nullptr && !enet_list_empty(&peer->sentReliableCommands)) KeepResendsPrompt(*peer);
  }

  void PingWhenDue(enet_uint32 now) {
    if (now - lastPingMs_ < kPingIntervalMs) return;
    lastPingMs_ = now;
    for (const auto& [id, tracked] : peers_) {
      if (tracked.peer->state != ENET_PEER_STATE_CONNECTED) continue;
      const bool talking = now - LastHeard(tracked) < kPingIntervalMs && now - tracked.sentMs < kPingIntervalMs;
      if (talking) continue;
      enet_peer_ping(tracked.peer);
      queued_ = true;
    }
    DropSilentPeers(now);
  }

  // A peer past its timeout is told it is dropped (in case it still listens) and reported gone by
  // Service, as ENet reports its own timeouts.
  void DropSilentPeers(enet_uint32 now) {
    for (auto it = peers_.begin(); it != peers_.end();) {
      const PeerId id = it->first;
      const Tracked& tracked = it->second;
      ENetPeer* peer = tracked.peer;
      ++it;
      // A peer still connecting has the connect timeout ENet keeps.
      if (peer->state < ENET_PEER_STATE_CONNECTED || peer->state > ENET_PEER_STATE_DISCONNECTING) continue;
      const enet_uint32 last = LastHeard(tracked);
      const enet_uint32 limit = EnetTimeBefore(now, tracked.settledMs) ? kConnectTimeoutMs : kPeerTimeoutMs;
      if (EnetTimeBefore(now, last) || now - last < limit) continue;
      enet_peer_disconnect_now(peer, 0);
      Forget(peer);
      timedOut_.push_back(id);
    }
  }

  PeerId Track(ENetPeer* peer) {
    const PeerId id = nextId_++;
    peer->data = ToPeerData(id);
    Tracked& tracked = peers_[id];
    tracked.peer = peer;
    HeardNow(tracked, enet_time_get() + kSettleMs);
    return id;
  }
  void Forget(ENetPeer* peer) {
    peers_.erase(FromPeerData(peer->data));
    peer->data = nullptr;
  }
  Tracked* Find(PeerId id) {
    const auto it = peers_.find(id);
    return it == peers_.end() ? nullptr : &it->second;
  }

  ENetHost* host_;
  uint16_t port_ = 0;
  PeerId nextId_ = 1;
  enet_uint32 lastPingMs_ = 0;
  enet_uint32 lastResendLookMs_ = 0;
  enet_uint32 lastServiceMs_ = enet_time_get();
  // Whether anything was queued (packets, pings, disconnects) since ENet last sent.
  bool queued_ = false;
  std::unordered_map<PeerId, Tracked> peers_;
  // Packets sent since ENet was last given them, and the packets made for them.
  struct Held {
    PeerId peer;
    Channel channel;
    ENetPacket* packet;
  };
  std::vector<Held> held_;
  std::chrono::steady_clock::time_point heldSince_;  // when the first of them was sent
  std::vector<ENetPacket*> made_;
  // Peers dropped for silence, still to be reported.
  std::vector<PeerId> timedOut_;
  // Peers that began a packet over the cap, with its size, still to be reported.
  std::vector<std::pair<PeerId, size_t>> tooLarge_;
};

// More peers than one ENet host numbers: several hosts on one UDP port, each with its own socket
// (SO_REUSEPORT), serviced by one thread. The kernel hands each arriving datagram to one socket of the
// port by a hash of its source and destination, the same for every datagram of one client, so a
// client's packets always reach the host that took its connection; the hash changes only when the
// port's set of sockets does, and the group's sockets live as long as the group. Peer ids interleave
// the hosts' own: unique across them and, as theirs, never reused.
class EnetHostGroup final : public TransportHost {
 public:
  explicit EnetHostGroup(std::vector<std::unique_ptr<EnetHost>> hosts)
      : hosts_(std::move(hosts)), byHost_(hosts_.size()) {
    for (const auto& host : hosts_) sockets_.push_back({host->socket(), POLLIN, 0});
  }

  // Connections are taken, not made; an outgoing one would leave from the first host.
  PeerId Connect(const Endpoint& remote) override { return Ours(0, hosts_[0]->Connect(remote)); }

  bool Send(PeerId id, Channel channel, std::span<const uint8_t> bytes) override {
    return id != kNoPeer && hosts_[HostOf(id)]->Send(LocalOf(id), channel, bytes);
  }

  // One packet per host among the peers.
  void SendToMany(std::span<const PeerId> ids, Channel channel, std::span<const uint8_t> bytes) override {
    for (auto& local : byHost_) local.clear();
    for (PeerId id : ids)
      if (id != kNoPeer) byHost_[HostOf(id)].push_back(LocalOf(id));
    for (size_t i = 0; i < hosts_.size(); ++i)
      if (!byHost_[i].empty()) hosts_[i]->SendToMany(byHost_[i], channel, bytes);
  }

  // What the hosts already hold comes first (no system call); then each host reads its socket in
  // turn, starting after the last one that did, so a busy host cannot starve the others; only when
  // none has anything does the group wait, on every socket at once.
  bool Service(TransportEvent& out, uint32_t timeoutMs) override {
    for (size_t i = 0; i < hosts_.size(); ++i)
      if (hosts_[i]->Pending(out)) return Ours(i, out);
    for (bool waited = false;; waited = true) {
      for (size_t k = 0; k < hosts_.size(); ++k) {
        const size_t i = (nextToRead_ + k) % hosts_.size();
        if (hosts_[i]->Service(out, 0)) {
          nextToRead_ = (i + 1) % hosts_.size();
          return Ours(i, out);
        }
      }
      if (waited || timeoutMs == 0 || !WaitForAny(timeoutMs)) return false;
    }
  }

  void Flush() override {
    for (const auto& host : hosts_) host->Flush();
  }
  void Disconnect(PeerId id) override {
    if (id != kNoPeer) hosts_[HostOf(id)]->Disconnect(LocalOf(id));
  }
  void DisconnectNow(PeerId id) override {
    if (id != kNoPeer) hosts_[HostOf(id)]->DisconnectNow(LocalOf(id));
  }

  uint16_t port() const override { return hosts_[0]->port(); }
  size_t connectedPeers() const override {
    size_t peers = 0;
    for (const auto& host : hosts_) peers += host->connectedPeers();
    return peers;
  }

 private:
  // Host i's peer n is the group's peer (n - 1) * hosts + i + 1.
  size_t HostOf(PeerId id) const { return (id - 1) % hosts_.size(); }
  PeerId LocalOf(PeerId id) const { return (id - 1) / static_cast<PeerId>(hosts_.size()) + 1; }
  PeerId Ours(size_t host, PeerId local) const {
    return local == kNoPeer ? kNoPeer : (local - 1) * static_cast<PeerId>(hosts_.size()) + static_cast<PeerId>(host) + 1;
  }
  bool Ours(size_t host, TransportEvent& event) const {
    event.peer = Ours(host, event.peer);
    return true;
  }

  bool WaitForAny(uint32_t timeoutMs) {
    for (pollfd& socket : sockets_) socket.revents = 0;
    return poll(sockets_.data(), sockets_.size(), static_cast<int>(timeoutMs)) > 0;
  }

  std::vector<std::unique_ptr<EnetHost>> hosts_;
  std::vector<pollfd> sockets_;
  size_t nextToRead_ = 0;
  // SendToMany's peers sorted by host, kept to spare an allocation per call.
  std::vector<std::vector<PeerId>> byHost_;
};

// ENet's datagram: a header (peer id with flags, the sent time when flagged), then commands, each
// a fixed-size header followed by its payload. Only reads; ENet handles the datagram as ever.
int ReadFragmentHeaders(ENetHost* host, ENetEvent*) {
  if (servicing == nullptr || host->receivedDataLength < sizeof(enet_uint16)) return 0;
  const enet_uint8* data = host->receivedData;
  const size_t length = host->receivedDataLength;
  enet_uint16 peerWord = 0;
  std::memcpy(&peerWord, data, sizeof peerWord);
  peerWord = ENET_NET_TO_HOST_16(peerWord);
  const enet_uint16 flags = peerWord & ENET_PROTOCOL_HEADER_FLAG_MASK;
  const enet_uint16 peerId = peerWord & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
  // A compressed datagram is dropped by ENet itself: no compressor is set.
  if ((flags & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) != 0 || peerId >= host->peerCount) return 0;
  ENetPeer* peer = &host->peers[peerId];
  if (peer->address.host != host->receivedAddress.host || peer->address.port != host->receivedAddress.port) return 0;
  size_t at = (flags & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? sizeof(ENetProtocolHeader) : sizeof(enet_uint16);
  while (at + sizeof(ENetProtocolCommandHeader) <= length) {
    const enet_uint8 command = data[at] & ENET_PROTOCOL_COMMAND_MASK;
    if (command >= ENET_PROTOCOL_COMMAND_COUNT) return 0;
    const size_t size = enet_protocol_command_size(command);
    if (size == 0 || at + size > length) return 0;
    ENetProtocol header{};
    std::memcpy(&header, data + at, size);
    size_t payload = 0;
    switch (command) {
      case ENET_PROTOCOL_COMMAND_SEND_RELIABLE: payload = ENET_NET_TO_HOST_16(header.sendReliable.dataLength); break;
      case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE: payload = ENET_NET_TO_HOST_16(header.sendUnreliable.dataLength); break;
      case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED: payload = ENET_NET_TO_HOST_16(header.sendUnsequenced.dataLength); break;
      case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT:
      case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT: {
        payload = ENET_NET_TO_HOST_16(header.sendFragment.dataLength);
        const size_t total = ENET_NET_TO_HOST_32(header.sendFragment.totalLength);
        if (total > host->maximumPacketSize) servicing->TooLarge(peer, total);
        break;
      }
      default: break;
    }
    at += size + payload;
  }
  return 0;
}

// What a server host takes in.
ENetHost* ServeFromHost(ENetHost* host) {
  host->maximumPacketSize = kServerPacketCap;
  host->maximumWaitingData = kServerWaitingDataCap;
  host->intercept = ReadFragmentHeaders;
  return host;
}

// The kernel's hash spreads a group's clients over its hosts unevenly: the hosts take on average so
// many that a host's share exceeds its slots by six standard deviations (a share of n clients, each
// landing on it with chance 1/hosts, varies by about its square root), which happens about once in
// a billion hosts. 4,095 slots: 3,714 clients a host on average.
size_t HostsFor(size_t peers, size_t peersPerHost) {
  const double root = (-6.0 + std::sqrt(36.0 + 4.0 * static_cast<double>(peersPerHost))) / 2.0;
  const double share = std::max(1.0, root * root);
  return static_cast<size_t>(std::ceil(static_cast<double>(peers) / share));
}

bool PortIsFree(const ENetAddress& address, std::string& error) {
  const ENetSocket probe = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
  if (probe == ENET_SOCKET_NULL) {
    error = std::strerror(errno);
    return false;
  }
  const bool free = enet_socket_bind(probe, &address) == 0;
  if (!free) error = std::strerror(errno);
  enet_socket_destroy(probe);
  return free;
}

// A host whose socket shares the port with the group's others. ENet leaves a host made without an
// address unbound; its socket is bound here, after SO_REUSEPORT, with the options ENet gives its own.
ENetHost* OpenSharedHost(const ENetAddress& address, size_t peers, std::string& error) {
  ENetHost* host = enet_host_create(nullptr, peers, kChannelCount, 0, 0);
  if (host == nullptr) {
    error = std::strerror(errno);
    return nullptr;
  }
  const int on = 1;
  if (setsockopt(host->socket, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on) != 0 ||
      enet_socket_bind(host->socket, &address) != 0 || enet_socket_get_address(host->socket, &host->address) != 0) {
    error = std::strerror(errno);
    enet_host_destroy(host);
    return nullptr;
  }
  enet_socket_set_option(host->socket, ENET_SOCKOPT_NONBLOCK, 1);
  enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, ENET_HOST_RECEIVE_BUFFER_SIZE);
  enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, ENET_HOST_SEND_BUFFER_SIZE);
  return host;
}

}  // namespace

std::unique_ptr<TransportHost> CreateEnetServer(const Endpoint& bind, size_t maxPeers, std::string& error) {
  return CreateEnetServerOfHosts(bind, maxPeers, kMaxPeersPerHost, error);
}

std::unique_ptr<TransportHost> CreateEnetServerOfHosts(const Endpoint& bind, size_t maxPeers, size_t peersPerHost,
                                                       std::string& error) {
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
  if (peersPerHost == 0 || peersPerHost > kMaxPeersPerHost) {
    error = "one host serves 1 to " + std::to_string(kMaxPeersPerHost) + " peers, not " + std::to_string(peersPerHost);
    return nullptr;
  }
  const std::string where = bind.host + ":" + std::to_string(bind.port);
  if (maxPeers <= peersPerHost) {
    ENetHost* host = enet_host_create(&address, maxPeers, kChannelCount, 0, 0);
    if (host == nullptr) {
      error = "cannot listen on " + where + " (" + std::strerror(errno) + ")";
      return nullptr;
    }
    return std::make_unique<EnetHost>(ServeFromHost(host));
  }
  // Another program's socket on the port would take a share of our clients' datagrams; SO_REUSEPORT
  // shares a port only among sockets that all ask for it, so a port in use without it is refused
  // below, and one in use with it (a second relay of this user's) is found here.
  if (address.port != 0 && !PortIsFree(address, error)) {
    error = "cannot listen on " + where + " (" + error + ")";
    return nullptr;
  }
  std::vector<std::unique_ptr<EnetHost>> hosts;
  for (size_t i = 0; i < HostsFor(maxPeers, peersPerHost); ++i) {
    ENetHost* host = OpenSharedHost(address, peersPerHost, error);
    if (host == nullptr) {
      error = "cannot listen on " + where + " (" + error + ")";
      return nullptr;
    }
    hosts.push_back(std::make_unique<EnetHost>(ServeFromHost(host)));
    // Port 0: the first socket's port is the group's.
    address.port = hosts.back()->port();
  }
  return std::make_unique<EnetHostGroup>(std::move(hosts));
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

int EnetClientSocket(const TransportHost& host) {
  const auto* enet = dynamic_cast<const EnetHost*>(&host);
  return enet ? enet->socket() : -1;
}

}  // namespace net
