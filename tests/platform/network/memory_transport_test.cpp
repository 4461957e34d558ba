/*
 * Checks that hosts on an in-memory network connect, deliver, disconnect and refuse the way socket
 * hosts would. The fixture keeps one server and a growing set of clients, and each drain appends
 * what a host reports to that host's event list. Tests act on the hosts, pump, then read the
 * lists; nothing clears them, so counts and positions include the events of connecting. Sent
 * packets stay with the sender until it is serviced or flushed, so a check on delivery has to
 * follow a pump.
 */
#include "platform/network/protocol/memory_transport.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/network/protocol/limits.hpp"

namespace net {
namespace {

using Kind = TransportEvent::Kind;

// A server on a memory network and clients connected to it, with every event each host gave.
class MemoryLoopback : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    server_ = network_.CreateServer({"127.0.0.1", 0}, 2, error);
    ASSERT_NE(server_, nullptr) << error;
    ASSERT_NE(server_->port(), 0);
  }

  // A client that has connected and been seen by the server; its peer on the server is `peers_[c]`.
  size_t Connected() {
    const size_t c = AddClient();
    toServer_[c] = clients_[c]->Connect({"127.0.0.1", server_->port()});
    EXPECT_NE(toServer_[c], kNoPeer);
    Pump();
    EXPECT_EQ(Count(clientEvents_[c], Kind::Connected), 1u);
    // The last server event is this client's Connected only if nothing else was pending for the
    // server, so call this when earlier traffic has been pumped.
    peers_[c] = serverEvents_.back().peer;
    return c;
  }

  size_t AddClient() {
    std::string error;
    clients_.push_back(network_.CreateClient(error));
    EXPECT_NE(clients_.back(), nullptr) << error;
    // The four vectors grow together, so one index names the same client in each; both ids stay
    // kNoPeer until Connected fills them in.
    clientEvents_.emplace_back();
    toServer_.push_back(kNoPeer);
    peers_.push_back(kNoPeer);
    return clients_.size() - 1;
  }

  // Services every host until none has anything more: every packet sent has arrived.
  void Pump() {
    // Clients are drained before the server, so what the server sends in one round is read in the
    // next. The rounds are a fixed bound, and a longer back-and-forth would need more of them.
    for (int round = 0; round < 4; ++round) {
      // A test may destroy a client by resetting its pointer; the null entry stays so that the
      // other indexes keep their meaning.
      for (size_t c = 0; c < clients_.size(); ++c)
        if (clients_[c]) Drain(*clients_[c], clientEvents_[c]);
      Drain(*server_, serverEvents_);
    }
  }

  static void Drain(TransportHost& host, std::vector<TransportEvent>& into) {
    TransportEvent event;
    while (host.Service(event, 1000)) into.push_back(event);
  }

  static size_t Count(const std::vector<TransportEvent>& events, Kind kind) {
    return static_cast<size_t>(std::count_if(events.begin(), events.end(), [kind](const auto& e) { return e.kind == kind; }));
  }
  // Keeps arrival order within one channel and drops how the two channels were interleaved.
  static std::vector<std::vector<uint8_t>> Received(const std::vector<TransportEvent>& events, Channel channel) {
    std::vector<std::vector<uint8_t>> found;
    for (const TransportEvent& e : events)
      if (e.kind == Kind::Received && e.channel == channel) found.push_back(e.data);
    return found;
  }

  MemoryNetwork network_;
  std::unique_ptr<TransportHost> server_;
  std::vector<std::unique_ptr<TransportHost>> clients_;
  std::vector<TransportEvent> serverEvents_;
  std::vector<std::vector<TransportEvent>> clientEvents_;
  // Each link has two ids: toServer_[c] is for calls on the client, peers_[c] for calls on the
  // server. They are not interchangeable.
  std::vector<PeerId> toServer_;
  std::vector<PeerId> peers_;
};

TEST_F(MemoryLoopback, ConnectsBothSidesWithTheOthersAddress) {
  const size_t a = Connected();
  ASSERT_EQ(serverEvents_.size(), 1u);
  EXPECT_EQ(serverEvents_[0].kind, Kind::Connected);
  EXPECT_EQ(serverEvents_[0].address, "memory:" + std::to_string(clients_[a]->port()));
  EXPECT_EQ(clientEvents_[a][0].peer, toServer_[a]);
  EXPECT_EQ(server_->connectedPeers(), 1u);
  EXPECT_EQ(clients_[a]->connectedPeers(), 1u);
  // One slot per client, as with sockets.
  EXPECT_EQ(clients_[a]->Connect({"127.0.0.1", server_->port()}), kNoPeer);
}

TEST_F(MemoryLoopback, DeliversEachChannelInOrderBothWaysAndToMany) {
  const size_t a = Connected();
  const size_t b = Connected();
  // Nothing leaves before the sender's next Service or Flush.
  ASSERT_TRUE(clients_[a]->Send(toServer_[a], Channel::Reliable, std::vector<uint8_t>{1}));
  ASSERT_TRUE(clients_[a]->Send(toServer_[a], Channel::Stream, std::vector<uint8_t>{9}));
  // Sent after the stream packet, yet expected right behind {1} on its own channel; its two bytes
  // also show that packets are neither merged nor split.
  ASSERT_TRUE(clients_[a]->Send(toServer_[a], Channel::Reliable, std::vector<uint8_t>{2, 3}));
  TransportEvent event;
  EXPECT_FALSE(server_->Service(event, 0));
  clients_[a]->Flush();
  Pump();
  EXPECT_EQ(Received(serverEvents_, Channel::Reliable), (std::vector<std::vector<uint8_t>>{{1}, {2, 3}}));
  EXPECT_EQ(Received(serverEvents_, Channel::Stream), (std::vector<std::vector<uint8_t>>{{9}}));
  EXPECT_EQ(serverEvents_.back().peer, peers_[a]);

  const std::vector<PeerId> both = {peers_[a], peers_[b]};
  server_->SendToMany(both, Channel::Reliable, std::vector<uint8_t>{7});
  Pump();
  for (size_t c : {a, b}) {
    EXPECT_EQ(Received(clientEvents_[c], Channel::Reliable), (std::vector<std::vector<uint8_t>>{{7}})) << c;
    EXPECT_EQ(clientEvents_[c].back().peer, toServer_[c]);
  }
}

TEST_F(MemoryLoopback, ADisconnectArrivesAfterWhatWasQueuedAndEndsTheLinkOnBothSides) {
  const size_t a = Connected();
  server_->Send(peers_[a], Channel::Reliable, std::vector<uint8_t>{7});
  server_->Disconnect(peers_[a]);
  // Disconnect closes the link to new packets at once, so {8} is refused while {7}, already
  // queued, still goes out.
  EXPECT_FALSE(server_->Send(peers_[a], Channel::Reliable, std::vector<uint8_t>{8}));
  Pump();
  // Connected, then the packet {7}, then Disconnected.
  ASSERT_EQ(clientEvents_[a].size(), 3u);
  EXPECT_EQ(clientEvents_[a][1].kind, Kind::Received);
  EXPECT_EQ(clientEvents_[a][2].kind, Kind::Disconnected);
  // The side that asked for a Disconnect is told when it is done, unlike one that calls
  // DisconnectNow.
  EXPECT_EQ(serverEvents_.back().kind, Kind::Disconnected);
  EXPECT_EQ(server_->connectedPeers(), 0u);
  EXPECT_FALSE(clients_[a]->Send(toServer_[a], Channel::Reliable, std::vector<uint8_t>{1}));
}

// DisconnectNow and a host that goes: the other side hears at once, this side hears nothing, and
// what was still queued is dropped.
TEST_F(MemoryLoopback, ADroppedPeerOrADestroyedHostIsReportedToTheOtherSideOnly) {
  const size_t a = Connected();
  const size_t b = Connected();
  // Neither serviced nor flushed before the drop, so this packet never leaves the client.
  clients_[a]->Send(toServer_[a], Channel::Reliable, std::vector<uint8_t>{1});
  clients_[a]->DisconnectNow(toServer_[a]);
  clients_[b].reset();
  Pump();
  EXPECT_EQ(Count(clientEvents_[a], Kind::Disconnected), 0u);
  EXPECT_EQ(Count(serverEvents_, Kind::Received), 0u);
  ASSERT_EQ(Count(serverEvents_, Kind::Disconnected), 2u);
  EXPECT_EQ(server_->connectedPeers(), 0u);

  // The freed slots take new clients; a server that goes tells its clients.
  const size_t c = Connected();
  server_.reset();
  // Only the client is drained here, because Pump would dereference the server that was just
  // destroyed.
  Drain(*clients_[c], clientEvents_[c]);
  EXPECT_EQ(clientEvents_[c].back().kind, Kind::Disconnected);
}

// As over sockets, a request nobody can take goes unanswered until it can be taken or is given up.
TEST_F(MemoryLoopback, ARequestNobodyTakesWaitsForASlotOrAListenerUntilGivenUp) {
  const size_t first = Connected();
  // Takes the second slot, so its index is not needed.
  Connected();
  const size_t full = AddClient();  // the server has two slots
  const size_t nobody = AddClient();
  const size_t givenUp = AddClient();
  clients_[full]->Connect({"127.0.0.1", server_->port()});
  const PeerId waiting = clients_[nobody]->Connect({"10.0.0.7", 1});
  const PeerId abandoned = clients_[givenUp]->Connect({"127.0.0.1", 1});
  Pump();
  for (size_t c : {full, nobody, givenUp}) EXPECT_TRUE(clientEvents_[c].empty()) << c;
  // Connect gave an id for a link that is still pending, and sending on it is refused.
  EXPECT_FALSE(clients_[nobody]->Send(waiting, Channel::Reliable, std::vector<uint8_t>{1}));

  // Given up before the late server exists, since that server has a single slot and this request
  // also asks for port 1.
  clients_[givenUp]->Disconnect(abandoned);
  // Frees the slot that the client in `full` is waiting for.
  clients_[first]->DisconnectNow(toServer_[first]);
  std::string error;
  auto late = network_.CreateServer({"127.0.0.1", 1}, 1, error);
  ASSERT_NE(late, nullptr) << error;
  Pump();
  EXPECT_EQ(Count(clientEvents_[full], Kind::Connected), 1u);
  EXPECT_EQ(Count(clientEvents_[nobody], Kind::Connected), 1u);
  ASSERT_EQ(clientEvents_[givenUp].size(), 1u);
  EXPECT_EQ(clientEvents_[givenUp][0].kind, Kind::Disconnected);
  EXPECT_EQ(clientEvents_[givenUp][0].peer, abandoned);
  // The late server was never serviced, yet it already counts its peer: accepting a request does
  // not wait for its Service.
  EXPECT_EQ(late->connectedPeers(), 1u);
}

TEST_F(MemoryLoopback, RefusesAddressesThatAreNotIpv4AndPortsThatAreTaken) {
  const size_t a = AddClient();
  EXPECT_EQ(clients_[a]->Connect({"relay.example", server_->port()}), kNoPeer);
  std::string error;
  // The bind address differs from the first server's, but a port can be held only once on the
  // whole network.
  EXPECT_EQ(network_.CreateServer({"0.0.0.0", server_->port()}, 1, error), nullptr);
  EXPECT_NE(error.find("taken"), std::string::npos) << error;
  EXPECT_EQ(network_.CreateServer({"not an address", 0}, 1, error), nullptr);
  EXPECT_NE(error.find("not an address"), std::string::npos) << error;
}

TEST_F(MemoryLoopback, PacketsOverTheCapAreRefusedUnreadAndTheServerHearsOfTheFirst) {
  const size_t a = Connected();
  // One byte over the cap, exactly the cap, then two over: only the middle one is delivered, and
  // only the first is reported, with its size of cap + 1.
  for (size_t bytes : {kMaxRelayMessageBytes + 1, kMaxRelayMessageBytes, kMaxRelayMessageBytes + 2})
    clients_[a]->Send(toServer_[a], Channel::Reliable, std::vector<uint8_t>(bytes));
  server_->Send(peers_[a], Channel::Reliable, std::vector<uint8_t>(kMaxRelayMessageBytes + 1));
  Pump();
  const auto received = Received(serverEvents_, Channel::Reliable);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].size(), kMaxRelayMessageBytes);
  ASSERT_EQ(Count(serverEvents_, Kind::TooLarge), 1u);
  // Index 0 is Connected; the report keeps its place in the order, ahead of the packet that fits.
  EXPECT_EQ(serverEvents_[1].kind, Kind::TooLarge);
  EXPECT_EQ(serverEvents_[1].peer, peers_[a]);
  EXPECT_EQ(serverEvents_[1].declaredBytes, kMaxRelayMessageBytes + 1);
  // The one event is Connected.
  EXPECT_EQ(clientEvents_[a].size(), 1u) << "a client discards one without a word";
}

TEST(MemoryNetwork, HostsFromItsFactoriesMeetAndOutliveIt) {
  ServerTransportFactory servers;
  ClientTransportFactory clients;
  {
    MemoryNetwork network;
    // The factories are used only after the network is gone, so they must themselves keep alive
    // whatever the hosts meet through.
    servers = network.servers();
    clients = network.clients();
  }
  std::string error;
  auto server = servers({"0.0.0.0", 5055}, 1, error);
  auto client = clients(error);
  ASSERT_TRUE(server && client) << error;
  EXPECT_EQ(server->port(), 5055);
  client->Connect({"192.168.1.5", 5055});
  TransportEvent event;
  // One Service call on the client is enough, before the server has been serviced at all.
  ASSERT_TRUE(client->Service(event, 0));
  EXPECT_EQ(event.kind, TransportEvent::Kind::Connected);
  ASSERT_TRUE(server->Service(event, 0));
  EXPECT_EQ(event.kind, TransportEvent::Kind::Connected);
}

}  // namespace
}  // namespace net
