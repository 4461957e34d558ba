// Who gets in: the protocol version, the app id, and Hello before anything else.
#include <gtest/gtest.h>

#include "server/relay_harness_support.hpp"

namespace relay::testing {
namespace {

using net::DisconnectReason;

// AddClient has already pumped until the Welcome arrived, which is what lets Last read it here:
// Last takes the back of the list and needs at least one event of that kind.
TEST(Handshake, WelcomesAClientOfTheSameVersionAndApp) {
  RelayHarness harness;
  TestClient& kim = harness.AddClient("Kim");
  const net::Welcome welcome = kim.Last<net::Welcome>();
  EXPECT_EQ(welcome.protocolVersion, net::kProtocolVersion);
  EXPECT_EQ(welcome.clientId, kim.connection.clientId());
  EXPECT_TRUE(harness.Logged("event=client_hello"));
  EXPECT_TRUE(harness.Logged("nickname=Kim"));
}

TEST(Handshake, RefusesAnotherProtocolVersionWithTheReason) {
  RelayHarness harness;
  // The bytes are written by hand: the type of Hello, then 9 with its low byte first, then a stray
  // 0xEE that would break a decoder reading on past the version.
  RawClient& old = harness.AddRawClient();
  // A future layout after the version must not matter: only the version is read.
  std::vector<uint8_t> hello = {static_cast<uint8_t>(net::MessageType::Hello), 0x09, 0x00, 0x00, 0x00, 0xEE};
  old.SendBytes(net::Channel::Reliable, hello);
  // The Goodbye travels ahead of the disconnect, so once the connection is gone the reason has
  // already been received.
  ASSERT_TRUE(harness.PumpUntil([&] { return old.disconnected; }));
  const auto goodbyes = old.All<net::Goodbye>();
  ASSERT_EQ(goodbyes.size(), 1u);
  EXPECT_EQ(goodbyes[0].reason, DisconnectReason::VersionMismatch);
  EXPECT_NE(goodbyes[0].detail.find("protocol " + std::to_string(net::kProtocolVersion)), std::string::npos);
  EXPECT_NE(goodbyes[0].detail.find("9"), std::string::npos) << goodbyes[0].detail;
  EXPECT_TRUE(harness.Logged("event=client_refused"));
  EXPECT_TRUE(harness.Logged("reason=version_mismatch"));
}

TEST(Handshake, RefusesAnotherAppId) {
  RelayHarness harness;
  // StartClient is needed because AddClient expects the client to end up Connected and would fail
  // the test on a refusal.
  TestClient& stranger = harness.StartClient("Stranger", "some-other-game");
  ASSERT_TRUE(harness.PumpUntil([&] { return stranger.disconnected(); }));
  EXPECT_EQ(stranger.Count<net::Welcome>(), 0u);
  // Last has an event to return because disconnected() is true only once a Disconnected event is
  // in the list.
  EXPECT_EQ(stranger.Last<net::Disconnected>().reason, DisconnectReason::WrongAppId);
  EXPECT_EQ(stranger.connection.state(), net::ConnectionState::Disconnected);
}

TEST(Handshake, TheAppIdIsASetting) {
  RelayConfig config = TestConfig();
  config.appId = "sideways-beta";
  RelayHarness harness(config);
  // The id has to be passed explicitly, since AddClient otherwise uses the one from TestConfig,
  // which this relay is not set to.
  TestClient& tester = harness.AddClient("Tester", "sideways-beta");
  EXPECT_EQ(tester.connection.state(), net::ConnectionState::Connected);
}

TEST(Handshake, AFullRelaySaysSo) {
  RelayConfig config = TestConfig();
  config.maxClients = 1;
  RelayHarness harness(config);
  // AddClient returns only after the Welcome, so the single place is taken before the second
  // client starts to connect.
  harness.AddClient("first");
  TestClient& second = harness.StartClient("second", TestConfig().appId);
  ASSERT_TRUE(harness.PumpUntil([&] { return second.disconnected(); }));
  EXPECT_EQ(second.Last<net::Disconnected>().reason, DisconnectReason::RelayFull);
  EXPECT_EQ(harness.relay().clientCount(), 1u);
}

TEST(Handshake, DropsARequestBeforeHello) {
  RelayHarness harness;
  RawClient& eager = harness.AddRawClient();
  eager.Send(net::JoinLobby{});
  ASSERT_TRUE(harness.PumpUntil([&] { return eager.disconnected; }));
  ASSERT_EQ(eager.All<net::Goodbye>().size(), 1u);
  EXPECT_EQ(eager.All<net::Goodbye>()[0].reason, DisconnectReason::UnexpectedMessage);
  EXPECT_TRUE(harness.Logged("expected Hello first, got JoinLobby"));
}

TEST(Handshake, DropsAClientThatNeverSaysHello) {
  RelayConfig config = TestConfig();
  // A short timeout lets the relay give up on the client within the bounded passes of PumpUntil.
  config.helloTimeoutMs = 50;
  RelayHarness harness(config);
  RawClient& silent = harness.AddRawClient();
  ASSERT_TRUE(harness.PumpUntil([&] { return silent.disconnected; }));
  ASSERT_EQ(silent.All<net::Goodbye>().size(), 1u);
  EXPECT_EQ(silent.All<net::Goodbye>()[0].reason, DisconnectReason::HelloTimeout);
}

// Silent connections from one address are capped; a greeted one does not count, and once a silent
// one says Hello there is room for another.
TEST(Handshake, RefusesConnectionsBeyondTheSilentCapOfOneAddress) {
  RelayConfig config = TestConfig();
  config.maxUngreetedPerAddress = 2;
  RelayHarness harness(config);
  // With a cap of 2, the greeted client counts 0, the first silent one makes 1 and the next makes
  // 2, so the third is refused.
  harness.AddClient("greeted");
  RawClient& first = harness.AddRawClient();
  harness.AddRawClient();
  RawClient& third = harness.AddRawClient();
  // AddRawClient has already seen the third one connect at transport level. The refusal follows as
  // a Goodbye and a disconnect.
  ASSERT_TRUE(harness.PumpUntil([&] { return third.disconnected; }));
  ASSERT_EQ(third.All<net::Goodbye>().size(), 1u);
  EXPECT_EQ(third.All<net::Goodbye>()[0].reason, DisconnectReason::RateLimited);
  // The number is that of the connections already waiting, without the refused one.
  EXPECT_EQ(third.All<net::Goodbye>()[0].detail, "2 connections from 127.0.0.1 have not said Hello yet");
  EXPECT_TRUE(harness.Logged("reason=too_many_ungreeted"));

  // The Hello takes the first one out of the count, 2 down to 1, so the fourth brings it back to 2
  // and may stay.
  first.Send(net::Hello{net::kProtocolVersion, config.appId, "late"});
  ASSERT_TRUE(harness.PumpUntil([&] { return !first.All<net::Welcome>().empty(); }));
  RawClient& fourth = harness.AddRawClient();
  // The condition never holds, so all 50 passes run and a wrong refusal has time to arrive before
  // the checks below.
  harness.PumpUntil([] { return false; }, 50);
  EXPECT_FALSE(fourth.disconnected);
  EXPECT_FALSE(first.disconnected);
}

}  // namespace
}  // namespace relay::testing
