/*
 * Runs a real relay and its clients over loopback inside a test, with the relay either standalone
 * or hosted as a game would host it. A constructor starts one of the two kinds, clients then
 * connect to its port, and PumpUntil drives both sides in turn until a condition holds. What the
 * clients receive is stored on them, and the relay's log lines are kept for later searching. A
 * relay or client host that cannot start throws, while a step that does not complete is reported
 * as a test failure.
 */
#include "server/relay_harness_support.hpp"

#include <gtest/gtest.h>

#include "platform/network/protocol/enet_transport.hpp"
#include "server/relay/embedded_relay.hpp"

namespace relay::testing {

RelayConfig TestConfig() {
  RelayConfig config;
  // Port 0 takes any free port, so tests running side by side do not collide.
  config.port = 0;
  return config;
}

void RawClient::Poll() {
  net::TransportEvent event;
  // A timeout of 0 takes what has already arrived and returns, so one quiet client does not hold
  // up the pump for the others.
  while (host->Service(event, 0)) {
    switch (event.kind) {
      case net::TransportEvent::Kind::Connected: connected = true; break;
      case net::TransportEvent::Kind::Disconnected: disconnected = true; break;
      case net::TransportEvent::Kind::TooLarge: ADD_FAILURE() << "a client host reported a packet too large"; break;
      case net::TransportEvent::Kind::Received: {
        net::DecodeResult decoded = net::Decode(event.data);
        EXPECT_TRUE(decoded.ok()) << "relay sent " << decoded.Describe();
        // A message that does not decode fails the test and is not stored, so the received list
        // holds only readable messages.
        if (decoded.ok()) received.push_back(std::move(*decoded.message));
        break;
      }
    }
  }
}

RelayHarness::RelayHarness(RelayConfig config, Clock clock)
    : relayLog_([this](std::string_view line) { log_.emplace_back(line); }) {
  StartStandalone(std::move(config), std::move(clock));
}

void RelayHarness::StartStandalone(RelayConfig config, Clock clock) {
  std::string error;
  // The slots are worked out from the config here, before the config is moved into the relay
  // below.
  auto transport = net::CreateEnetServer({"127.0.0.1", 0}, TransportSlotsFor(config), error);
  if (transport == nullptr) throw std::runtime_error(error);
  relay_ = std::make_unique<Relay>(std::move(config), std::move(transport), relayLog_, std::move(clock));
}

RelayHarness::RelayHarness(RelayKind kind)
    : relayLog_([this](std::string_view line) { log_.emplace_back(line); }) {
  // Just one of relay_ and hosted_ is set, and PumpUntil chooses which to service by testing
  // relay_.
  if (kind == RelayKind::Standalone) {
    StartStandalone(TestConfig(), SteadyMilliseconds);
    return;
  }
  std::string error;
  hosted_ = StartEmbeddedRelay("127.0.0.1", 0, TestConfig().appId, error,
                               [this](std::string_view line) { log_.emplace_back(line); });
  if (hosted_ == nullptr) throw std::runtime_error(error);
}

// GoogleTest accepts only letters, digits and underscores in these names, so they are written
// without spaces.
std::string RelayKindName(const ::testing::TestParamInfo<RelayKind>& kind) {
  return kind.param == RelayKind::Standalone ? "Standalone" : "HostedByAGame";
}

TestClient& RelayHarness::StartClient(const std::string& nickname, const std::string& appId) {
  std::string error;
  auto host = net::CreateEnetClient(error);
  if (host == nullptr) throw std::runtime_error(error);
  // Held by pointer, so the references handed to tests stay valid when the vector grows.
  clients_.push_back(std::make_unique<TestClient>(std::move(host)));
  TestClient& client = *clients_.back();
  EXPECT_TRUE(client.connection.Connect({"127.0.0.1", port()}, appId, nickname));
  return client;
}

TestClient& RelayHarness::AddClient(const std::string& nickname, const std::string& appId) {
  TestClient& client = StartClient(nickname, appId);
  // Waiting for a disconnection as well lets a refused client end the wait early; the state check
  // below then reports it.
  EXPECT_TRUE(PumpUntil([&] { return client.Count<net::Welcome>() == 1 || client.disconnected(); }));
  EXPECT_EQ(client.connection.state(), net::ConnectionState::Connected) << nickname;
  return client;
}

RawClient& RelayHarness::AddRawClient() {
  std::string error;
  // Stored before connecting because PumpUntil polls only the clients in this list; otherwise the
  // connection would never be noticed.
  raws_.push_back(std::make_unique<RawClient>());
  RawClient& raw = *raws_.back();
  raw.host = net::CreateEnetClient(error);
  if (raw.host == nullptr) throw std::runtime_error(error);
  raw.relay = raw.host->Connect({"127.0.0.1", port()});
  EXPECT_TRUE(PumpUntil([&] { return raw.connected; }));
  return raw;
}

RawClient& RelayHarness::AddGreetedRawClient() {
  RawClient& raw = AddRawClient();
  raw.Send(net::Hello{net::kProtocolVersion, TestConfig().appId, "raw"});
  EXPECT_TRUE(PumpUntil([&] { return !raw.All<net::Welcome>().empty(); }));
  return raw;
}

// The condition is tested before each pass and once more after the last, so a result from the
// final pass still counts. The limit is in passes, which keeps a condition that never holds from
// hanging the test.
bool RelayHarness::PumpUntil(const std::function<bool()>& done, int maxPasses) {
  for (int pass = 0; pass < maxPasses; ++pass) {
    if (done()) return true;
    if (relay_) {
      relay_->Service(1);
    } else {
      hosted_->Service();
    }
    for (auto& client : clients_) {
      for (net::ClientEvent& event : client->connection.Poll()) client->events.push_back(std::move(event));
    }
    for (auto& raw : raws_) raw->Poll();
  }
  return done();
}

void RelayHarness::Gather(const std::string& room, const net::RoomOptions& options, TestClient& creator,
                          std::vector<TestClient*> joiners) {
  // Joiners enter one at a time, each waiting until it is in the room, so actor numbers follow the
  // list: the creator is 1, the first joiner 2. A failed ASSERT here leaves only this method, and
  // the calling test runs on.
  creator.connection.Send(net::CreateRoom{room, options});
  ASSERT_TRUE(PumpUntil([&] { return creator.connection.inRoom(); })) << "creating " << room;
  for (TestClient* joiner : joiners) {
    joiner->connection.Send(net::JoinRoom{room});
    ASSERT_TRUE(PumpUntil([&] { return joiner->connection.inRoom(); })) << "joining " << room;
  }
  // Everyone has heard of everyone before the test goes on.
  const size_t others = joiners.size();
  ASSERT_TRUE(PumpUntil([&] { return creator.Count<net::PlayerJoined>() >= others; }));
}

bool RelayHarness::Logged(std::string_view fragment) const {
  return std::any_of(log_.begin(), log_.end(),
                     [fragment](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

}  // namespace relay::testing
