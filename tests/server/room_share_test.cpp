// One client cannot take the relay's rooms from everyone else: each connection and each address
// holds at most its share of live rooms, and an empty room lasts no longer than the relay allows,
// on the standalone relay and on one a game hosts from its lobby alike.
#include <gtest/gtest.h>

#include "server/relay_harness_support.hpp"

namespace relay::testing {
namespace {

using net::ErrorCode;

class RoomShare : public ::testing::TestWithParam<RelayKind> {
 protected:
  // Creates `name` asking for the longest empty-room lifetime there is and leaves it at once;
  // the room's options as the relay settled them, or the refusal.
  std::variant<net::RoomOptions, net::OperationFailed> CreateAndLeave(RawClient& client, const std::string& name) {
    net::RoomOptions options;
    options.emptyRoomTtlMs = std::numeric_limits<int32_t>::max();
    const size_t joined = client.All<net::RoomJoined>().size(), failed = client.All<net::OperationFailed>().size();
    client.Send(net::CreateRoom{name, options});
    EXPECT_TRUE(harness_.PumpUntil([&] {
      return client.All<net::RoomJoined>().size() > joined || client.All<net::OperationFailed>().size() > failed;
    }));
    if (client.All<net::OperationFailed>().size() > failed) return client.All<net::OperationFailed>().back();
    client.Send(net::LeaveRoom{});
    EXPECT_TRUE(harness_.PumpUntil([&] { return client.All<net::RoomLeft>().size() > joined; }));
    return client.All<net::RoomJoined>().back().options;
  }

  RelayHarness harness_{GetParam()};
};

TEST_P(RoomShare, AHoarderIsRefusedItsNextRoomWhileOthersStillCreateAndEmptyRoomsLastTheRelaysTime) {
  const RelayConfig defaults;
  RawClient& hoarder = harness_.AddGreetedRawClient();
  for (uint32_t i = 0; i < defaults.maxRoomsPerClient; ++i) {
    const auto made = CreateAndLeave(hoarder, "hoard-" + std::to_string(i));
    ASSERT_TRUE(std::holds_alternative<net::RoomOptions>(made)) << i;
    EXPECT_EQ(std::get<net::RoomOptions>(made).emptyRoomTtlMs, static_cast<int32_t>(defaults.maxEmptyRoomTtlMs))
        << "held to the relay's own lifetime";
  }
  const auto refused = CreateAndLeave(hoarder, "one-too-many");
  ASSERT_TRUE(std::holds_alternative<net::OperationFailed>(refused));
  EXPECT_EQ(std::get<net::OperationFailed>(refused).code, ErrorCode::RoomLimitReached);
  EXPECT_EQ(std::get<net::OperationFailed>(refused).detail,
            "this connection holds its share of " + std::to_string(defaults.maxRoomsPerClient) + " rooms");

  TestClient& honest = harness_.AddClient("honest");
  honest.connection.Send(net::CreateRoom{"honest-room", {}});
  ASSERT_TRUE(harness_.PumpUntil([&] { return honest.connection.inRoom() || honest.Count<net::OperationFailed>() > 0; }));
  EXPECT_TRUE(honest.connection.inRoom());
}

INSTANTIATE_TEST_SUITE_P(Relays, RoomShare, ::testing::Values(RelayKind::Standalone, RelayKind::Hosted),
                         RelayKindName);

// Many connections from one address share that address's rooms; the refusal names the address.
TEST(RoomShareOfAnAddress, NewConnectionsFromOneAddressGetNoMoreRoomsThanItsShare) {
  RelayConfig config = TestConfig();
  config.maxRoomsPerClient = 2;
  config.maxRoomsPerAddress = 3;
  RelayHarness harness(config);
  std::vector<TestClient*> clients;
  for (int i = 0; i < 4; ++i) {
    TestClient& client = harness.AddClient("c" + std::to_string(i));
    client.connection.Send(net::CreateRoom{"room-" + std::to_string(i), {}});
    ASSERT_TRUE(harness.PumpUntil([&] { return client.connection.inRoom() || client.Count<net::OperationFailed>() > 0; }));
    clients.push_back(&client);
  }
  EXPECT_EQ(harness.relay().roomCount(), 3u);
  ASSERT_EQ(clients[3]->Count<net::OperationFailed>(), 1u);
  EXPECT_EQ(clients[3]->Last<net::OperationFailed>().code, ErrorCode::RoomLimitReached);
  EXPECT_EQ(clients[3]->Last<net::OperationFailed>().detail, "address 127.0.0.1 holds its share of 3 rooms");

  // A room that has gone frees its place in the share.
  clients[0]->connection.Send(net::LeaveRoom{});
  ASSERT_TRUE(harness.PumpUntil([&] { return harness.relay().roomCount() == 2; }));
  clients[3]->connection.Send(net::CreateRoom{"room-3", {}});
  ASSERT_TRUE(harness.PumpUntil([&] { return clients[3]->connection.inRoom(); }));
}

}  // namespace
}  // namespace relay::testing
