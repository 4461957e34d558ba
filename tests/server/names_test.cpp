// Names from the wire keep the rules the game's lobby keeps for typed ones: the relay refuses a
// Hello whose nickname, and a CreateRoom whose room name, breaks them, with the reason, standalone
// and hosted by a game alike; the refused client is the only one to notice.
#include <gtest/gtest.h>

#include "server/relay_harness_support.hpp"

namespace relay::testing {
namespace {

struct BadName {
  const char* what;
  std::string name;
  const char* reason;
};

const std::vector<BadName> kBadNames = {
    {"ControlCharacters", "Kim\x1b[2J", "holds control or direction-changing characters"},
    {"RightToLeftOverride", "Kim\u202Egnp.exe", "holds control or direction-changing characters"},
    {"Blank", "   ", "is empty"},
    {"TooLong", std::string(30, 'k'), "is longer than"},
};

class Names : public ::testing::TestWithParam<RelayKind> {
 protected:
  RelayHarness harness_{GetParam()};
};

TEST_P(Names, AHelloWithABadNicknameGetsAGoodbyeSayingWhy) {
  for (const BadName& bad : kBadNames) {
    RawClient& client = harness_.AddRawClient();
    client.Send(net::Hello{net::kProtocolVersion, TestConfig().appId, bad.name});
    ASSERT_TRUE(harness_.PumpUntil([&] { return client.disconnected; })) << bad.what;
    ASSERT_EQ(client.All<net::Goodbye>().size(), 1u) << bad.what;
    EXPECT_EQ(client.All<net::Goodbye>()[0].reason, net::DisconnectReason::InvalidName) << bad.what;
    EXPECT_NE(client.All<net::Goodbye>()[0].detail.find(bad.reason), std::string::npos) << bad.what;
  }
  TestClient& fine = harness_.AddClient("  Kim  ");
  fine.connection.Send(net::CreateRoom{"", {}});
  ASSERT_TRUE(harness_.PumpUntil([&] { return fine.connection.inRoom(); }));
  EXPECT_EQ(fine.Last<net::RoomJoined>().players.at(0).nickname, "Kim") << "trimmed as the lobby trims";
}

TEST_P(Names, ACreateRoomWithABadNameIsRefusedSayingWhy) {
  RawClient& client = harness_.AddGreetedRawClient();
  for (const BadName& bad : kBadNames) {
    const size_t before = client.All<net::OperationFailed>().size();
    client.Send(net::CreateRoom{bad.name, {}});
    client.Send(net::JoinOrCreateRoom{bad.name, {}});
    ASSERT_TRUE(harness_.PumpUntil([&] { return client.All<net::OperationFailed>().size() == before + 2; })) << bad.what;
    for (size_t i = before; i < before + 2; ++i) {
      const net::OperationFailed failed = client.All<net::OperationFailed>()[i];
      EXPECT_EQ(failed.code, net::ErrorCode::InvalidName) << bad.what << " " << net::MessageTypeName(failed.request);
      EXPECT_NE(failed.detail.find(bad.reason), std::string::npos) << bad.what;
    }
  }
  EXPECT_TRUE(client.All<net::RoomJoined>().empty());
}

INSTANTIATE_TEST_SUITE_P(Relays, Names, ::testing::Values(RelayKind::Standalone, RelayKind::Hosted), RelayKindName);

}  // namespace
}  // namespace relay::testing
