#include "platform/network/protocol/enet_transport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace net {
namespace {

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

TEST(EnetTransport, RefusesABindAddressThatIsNotAnIp) {
  std::string error;
  EXPECT_EQ(CreateEnetServer({"not an address", 0}, 1, error), nullptr);
  EXPECT_NE(error.find("not an address"), std::string::npos) << error;
}

}  // namespace
}  // namespace net
