#include "platform/network/protocol/enet_transport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <thread>

#include "support/udp_impairment_proxy.hpp"

namespace net {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class EnetLoopback : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    server_ = CreateEnetServer({"127.0.0.1", 0}, 8, error);
    ASSERT_NE(server_, nullptr) << error;
    ASSERT_NE(server_->port(), 0);
  }

  // Services every host until `done` holds; bounded so a broken transport fails instead of hanging.
  bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
      Drain(*server_, serverEvents_, 1);
      for (size_t c = 0; c < clients_.size(); ++c) Drain(*clients_[c], clientEvents_[c], 0);
    }
    return done();
  }

  // Services the server, and the clients not listed in `silent`, for `length` of real time.
  void PumpFor(std::chrono::milliseconds length, const std::vector<size_t>& silent = {},
               const std::function<void()>& each = [] {}) {
    const auto end = Clock::now() + length;
    while (Clock::now() < end) {
      each();
      Drain(*server_, serverEvents_, 5);
      for (size_t c = 0; c < clients_.size(); ++c)
        if (std::find(silent.begin(), silent.end(), c) == silent.end()) Drain(*clients_[c], clientEvents_[c], 0);
    }
  }

  size_t AddClient() {
    std::string error;
    clients_.push_back(CreateEnetClient(error));
    clientEvents_.emplace_back();
    EXPECT_NE(clients_.back(), nullptr) << error;
    return clients_.size() - 1;
  }

  static void Drain(TransportHost& host, std::vector<TransportEvent>& into, uint32_t waitMs) {
    TransportEvent event;
    while (host.Service(event, waitMs)) {
      into.push_back(event);
      waitMs = 0;
    }
  }

  static size_t Count(const std::vector<TransportEvent>& events, TransportEvent::Kind kind) {
    return static_cast<size_t>(
        std::count_if(events.begin(), events.end(), [kind](const TransportEvent& e) { return e.kind == kind; }));
  }

  std::unique_ptr<TransportHost> server_;
  std::vector<std::unique_ptr<TransportHost>> clients_;
  std::vector<TransportEvent> serverEvents_;
  std::vector<std::vector<TransportEvent>> clientEvents_;
};

TEST_F(EnetLoopback, DeliversOnBothChannelsAndToManyPeers) {
  const size_t a = AddClient();
  const size_t b = AddClient();
  const PeerId toServerA = clients_[a]->Connect({"127.0.0.1", server_->port()});
  const PeerId toServerB = clients_[b]->Connect({"127.0.0.1", server_->port()});
  ASSERT_NE(toServerA, kNoPeer);
  ASSERT_NE(toServerB, kNoPeer);
  ASSERT_TRUE(PumpUntil([&] { return Count(serverEvents_, TransportEvent::Kind::Connected) == 2; }));
  EXPECT_EQ(server_->connectedPeers(), 2u);
  EXPECT_EQ(serverEvents_[0].address.rfind("127.0.0.1:", 0), 0u) << serverEvents_[0].address;

  const std::vector<uint8_t> reliable = {1, 2, 3};
  const std::vector<uint8_t> stream = {9};
  ASSERT_TRUE(clients_[a]->Send(toServerA, Channel::Reliable, reliable));
  ASSERT_TRUE(clients_[a]->Send(toServerA, Channel::Stream, stream));
  ASSERT_TRUE(PumpUntil([&] { return Count(serverEvents_, TransportEvent::Kind::Received) == 2; }));
  EXPECT_EQ(serverEvents_[2].channel, Channel::Reliable);
  EXPECT_EQ(serverEvents_[2].data, reliable);
  EXPECT_EQ(serverEvents_[3].channel, Channel::Stream);
  EXPECT_EQ(serverEvents_[3].data, stream);

  const std::vector<PeerId> everyone = {serverEvents_[0].peer, serverEvents_[1].peer};
  server_->SendToMany(everyone, Channel::Reliable, reliable);
  ASSERT_TRUE(PumpUntil([&] {
    return Count(clientEvents_[a], TransportEvent::Kind::Received) == 1 &&
           Count(clientEvents_[b], TransportEvent::Kind::Received) == 1;
  }));
  EXPECT_EQ(clientEvents_[b].back().data, reliable);
}

TEST_F(EnetLoopback, GracefulDisconnectReachesTheOtherSide) {
  const size_t a = AddClient();
  const PeerId toServer = clients_[a]->Connect({"127.0.0.1", server_->port()});
  ASSERT_TRUE(PumpUntil([&] { return Count(serverEvents_, TransportEvent::Kind::Connected) == 1; }));
  const PeerId client = serverEvents_[0].peer;

  server_->Send(client, Channel::Reliable, std::vector<uint8_t>{7});
  server_->Disconnect(client);
  ASSERT_TRUE(PumpUntil([&] { return Count(clientEvents_[a], TransportEvent::Kind::Disconnected) == 1; }));
  // The packet queued before the disconnect still arrives first.
  EXPECT_EQ(Count(clientEvents_[a], TransportEvent::Kind::Received), 1u);
  EXPECT_FALSE(clients_[a]->Send(toServer, Channel::Reliable, std::vector<uint8_t>{1}));
}

// Packets wait for the end of the server's pass; one for a peer dropped meanwhile must not reach
// whoever takes its slot next.
TEST_F(EnetLoopback, APacketForAPeerDroppedBeforeItLeftReachesNobody) {
  const size_t a = AddClient();
  clients_[a]->Connect({"127.0.0.1", server_->port()});
  ASSERT_TRUE(PumpUntil([&] { return Count(serverEvents_, TransportEvent::Kind::Connected) == 1; }));
  server_->Send(serverEvents_[0].peer, Channel::Reliable, std::vector<uint8_t>{1});
  server_->DisconnectNow(serverEvents_[0].peer);

  const size_t b = AddClient();
  clients_[b]->Connect({"127.0.0.1", server_->port()});
  ASSERT_TRUE(PumpUntil([&] { return Count(serverEvents_, TransportEvent::Kind::Connected) == 2; }));
  server_->Flush();
  PumpFor(200ms);
  EXPECT_EQ(Count(clientEvents_[b], TransportEvent::Kind::Received), 0u);
  EXPECT_EQ(Count(clientEvents_[a], TransportEvent::Kind::Received), 0u);
}

// A quarter of the packets lost each way: a peer judged by its oldest unanswered packet would be
// dropped within seconds, as that packet's resends back off; every answer counts here instead.
TEST_F(EnetLoopback, APeerOnALossyLinkStaysConnected) {
  const test_support::LinkImpairment lossy{0.25, 30ms, 10ms};
  test_support::UdpImpairmentProxy proxy({server_->port(), lossy, lossy, 11, 30s});
  ASSERT_TRUE(proxy.started()) << proxy.error();
  const size_t a = AddClient();
  PeerId toServer = kNoPeer;
  // Even the handshake can lose every try on such a link; a few attempts get it through.
  for (int attempt = 0; attempt < 3 && Count(clientEvents_[a], TransportEvent::Kind::Connected) == 0; ++attempt) {
    toServer = clients_[a]->Connect({"127.0.0.1", proxy.port()});
    PumpUntil([&] { return !clientEvents_[a].empty(); });
  }
  ASSERT_EQ(Count(clientEvents_[a], TransportEvent::Kind::Connected), 1u);

  const std::vector<uint8_t> note = {5};
  PumpFor(8s, {}, [&] { clients_[a]->Send(toServer, Channel::Reliable, note); });
  EXPECT_EQ(Count(clientEvents_[a], TransportEvent::Kind::Disconnected), 0u);
  EXPECT_EQ(Count(serverEvents_, TransportEvent::Kind::Disconnected), 0u);
  // How much got through depends on how the resends fell (the reliable channel delivers in order).
  EXPECT_GT(Count(serverEvents_, TransportEvent::Kind::Received), 0u);
  EXPECT_GT(proxy.dropped(), 20u);
}

TEST_F(EnetLoopback, APeerThatFallsSilentIsReportedGone) {
  const size_t a = AddClient();
  clients_[a]->Connect({"127.0.0.1", server_->port()});
  ASSERT_TRUE(PumpUntil([&] { return Count(serverEvents_, TransportEvent::Kind::Connected) == 1; }));
  PumpFor(3s);  // past the grace a new connection has

  const auto silent = Clock::now();
  const auto end = silent + 10s;  // well before the network library would give up by itself
  while (Clock::now() < end && Count(serverEvents_, TransportEvent::Kind::Disconnected) == 0)
    PumpFor(20ms, {a});
  ASSERT_EQ(Count(serverEvents_, TransportEvent::Kind::Disconnected), 1u);
  std::printf("[ figure ] a silent peer was reported gone after %.2f s\n",
              std::chrono::duration<double>(Clock::now() - silent).count());
  EXPECT_EQ(server_->connectedPeers(), 0u);
}

// A long frame on both sides (a scene being built) leaves the packets unread, not lost.
TEST_F(EnetLoopback, AStallLongerThanTheTimeoutDropsNobody) {
  const size_t a = AddClient();
  clients_[a]->Connect({"127.0.0.1", server_->port()});
  ASSERT_TRUE(PumpUntil([&] { return Count(serverEvents_, TransportEvent::Kind::Connected) == 1; }));
  PumpFor(3s);

  std::this_thread::sleep_for(3s);
  PumpFor(1s);
  EXPECT_EQ(Count(serverEvents_, TransportEvent::Kind::Disconnected), 0u);
  EXPECT_EQ(Count(clientEvents_[a], TransportEvent::Kind::Disconnected), 0u);
}

// A side that only streams hears nothing back but the other's answers to its pings: the pings a
// talking pair can spare must still go out to a peer that only listens, or that only speaks.
TEST_F(EnetLoopback, AOneWayStreamKeepsBothSidesConnected) {
  const size_t speaks = AddClient();
  const size_t listens = AddClient();
  const PeerId toServer = clients_[speaks]->Connect({"127.0.0.1", server_->port()});
  clients_[listens]->Connect({"127.0.0.1", server_->port()});
  ASSERT_TRUE(PumpUntil([&] { return Count(serverEvents_, TransportEvent::Kind::Connected) == 2; }));
  const PeerId listener = serverEvents_[1].peer;

  const std::vector<uint8_t> state = {1, 2, 3, 4};
  auto nextSend = Clock::now();
  PumpFor(5s, {}, [&] {  // past the new connection's grace and the timeout after it
    if (Clock::now() < nextSend) return;
    nextSend += 50ms;
    clients_[speaks]->Send(toServer, Channel::Stream, state);
    server_->Send(listener, Channel::Stream, state);
  });
  EXPECT_EQ(Count(serverEvents_, TransportEvent::Kind::Disconnected), 0u);
  EXPECT_EQ(Count(clientEvents_[speaks], TransportEvent::Kind::Disconnected), 0u);
  EXPECT_EQ(Count(clientEvents_[listens], TransportEvent::Kind::Disconnected), 0u);
  EXPECT_GT(Count(clientEvents_[listens], TransportEvent::Kind::Received), 50u);
}

// More clients than one host takes: several hosts share the port, and the kernel must hand every
// datagram of a client to the host that took its connection, or its handshake and packets would be
// dropped as coming from a stranger. Ids stay unique across the hosts, both ways.
TEST_F(EnetLoopback, SeveralHostsOnOnePortServeMoreClientsThanOneHostTakes) {
  constexpr size_t kSlotsPerHost = 64;
  constexpr size_t kClients = 150;
  std::string error;
  server_ = CreateEnetServerOfHosts({"127.0.0.1", 0}, kClients, kSlotsPerHost, error);
  ASSERT_NE(server_, nullptr) << error;
  std::vector<PeerId> toServer;
  for (size_t i = 0; i < kClients; ++i) toServer.push_back(clients_[AddClient()]->Connect({"127.0.0.1", server_->port()}));
  ASSERT_TRUE(PumpUntil([&] { return Count(serverEvents_, TransportEvent::Kind::Connected) == kClients; }));
  EXPECT_EQ(server_->connectedPeers(), kClients);

  for (size_t i = 0; i < kClients; ++i)
    ASSERT_TRUE(clients_[i]->Send(toServer[i], Channel::Reliable, std::vector<uint8_t>{static_cast<uint8_t>(i)}));
  ASSERT_TRUE(PumpUntil([&] { return Count(serverEvents_, TransportEvent::Kind::Received) == kClients; }));
  std::map<PeerId, uint8_t> clientOf;
  std::set<PeerId> connected;
  for (const TransportEvent& event : serverEvents_) {
    if (event.kind == TransportEvent::Kind::Connected) connected.insert(event.peer);
    if (event.kind == TransportEvent::Kind::Received) clientOf[event.peer] = event.data.at(0);
  }
  EXPECT_EQ(connected.size(), kClients) << "an id given twice";
  ASSERT_EQ(clientOf.size(), kClients);
  EXPECT_TRUE(std::all_of(clientOf.begin(), clientOf.end(), [&](const auto& p) { return connected.count(p.first); }));

  // Each client hears its own number back, then one packet sent to all of them across the hosts.
  for (const auto& [peer, client] : clientOf) ASSERT_TRUE(server_->Send(peer, Channel::Reliable, std::vector<uint8_t>{client}));
  const std::vector<PeerId> everyone(connected.begin(), connected.end());
  server_->SendToMany(everyone, Channel::Reliable, std::vector<uint8_t>{255});
  ASSERT_TRUE(PumpUntil([&] {
    return std::all_of(clientEvents_.begin(), clientEvents_.end(),
                       [](const auto& events) { return Count(events, TransportEvent::Kind::Received) == 2; });
  }));
  for (size_t i = 0; i < kClients; ++i) {
    const auto& events = clientEvents_[i];
    EXPECT_EQ(events[events.size() - 2].data, std::vector<uint8_t>{static_cast<uint8_t>(i)}) << "client " << i;
    EXPECT_EQ(events.back().data, std::vector<uint8_t>{255}) << "client " << i;
  }

  // A client leaving is reported under its own id.
  const PeerId leaving = std::find_if(clientOf.begin(), clientOf.end(), [](const auto& p) { return p.second == 7; })->first;
  clients_[7]->Disconnect(toServer[7]);
  ASSERT_TRUE(PumpUntil([&] { return Count(serverEvents_, TransportEvent::Kind::Disconnected) == 1; }));
  const auto gone = std::find_if(serverEvents_.begin(), serverEvents_.end(),
                                 [](const TransportEvent& e) { return e.kind == TransportEvent::Kind::Disconnected; });
  EXPECT_EQ(gone->peer, leaving);
  EXPECT_EQ(server_->connectedPeers(), kClients - 1);

  // The port is the group's alone: neither another group nor a single host may join it.
  const uint16_t port = server_->port();
  EXPECT_EQ(CreateEnetServerOfHosts({"127.0.0.1", port}, kClients, kSlotsPerHost, error), nullptr);
  EXPECT_NE(error.find("cannot listen on 127.0.0.1:" + std::to_string(port)), std::string::npos) << error;
  EXPECT_EQ(CreateEnetServer({"127.0.0.1", port}, 8, error), nullptr);
}

TEST(EnetTransport, RefusesHostsOfMoreSlotsThanEnetNumbers) {
  std::string error;
  EXPECT_EQ(CreateEnetServerOfHosts({"127.0.0.1", 0}, 10, 4096, error), nullptr);
  EXPECT_NE(error.find("1 to 4095 peers"), std::string::npos) << error;
}

TEST(EnetTransport, RefusesABindAddressThatIsNotAnIp) {
  std::string error;
  EXPECT_EQ(CreateEnetServer({"not an address", 0}, 1, error), nullptr);
  EXPECT_NE(error.find("not an address"), std::string::npos) << error;
}

}  // namespace
}  // namespace net
