// Room and player custom properties: changes reach everyone, with the setter stamped by the relay.
#include <gtest/gtest.h>

#include "server/relay_harness_support.hpp"

namespace relay::testing {
namespace {

// Client a creates the room and b joins it, so a is actor 1 and host and b is actor 2. The tests
// rely on these numbers when they check who a change is stamped with.
class Properties : public ::testing::Test {
 protected:
  void SetUp() override {
    net::RoomOptions options;
    options.properties = {{"laps", int32_t{3}}, {"weather", std::string("rain")}, {"scene", std::string("Harbour")}};
    // Only "scene" is listed for the lobby, which leaves "laps" and "weather" open to changes by
    // guests.
    options.lobbyProperties = {"scene"};
    harness_.Gather("track-1", options, a_, {&b_});
  }

  // Must stay declared before the two clients: members are initialised in order of declaration,
  // and both references are taken from this harness, which owns the clients.
  RelayHarness harness_;
  TestClient& a_ = harness_.AddClient("A");
  TestClient& b_ = harness_.AddClient("B");
};

TEST_F(Properties, RoomChangesReachEveryoneAndNoneRemovesAKey) {
  // An empty value, std::monostate, asks for the key to be removed. It is sent on to the receivers
  // as it stands, so they can drop the key too.
  const net::PropertyTable changes = {{"laps", int32_t{5}}, {"weather", std::monostate{}}};
  b_.connection.Send(net::SetRoomProperties{changes});
  ASSERT_TRUE(harness_.PumpUntil([&] {
    return a_.Count<net::RoomPropertiesChanged>() == 1 && b_.Count<net::RoomPropertiesChanged>() == 1;
  }));
  EXPECT_EQ(a_.Last<net::RoomPropertiesChanged>(), (net::RoomPropertiesChanged{2, changes}));

  // A late joiner sees what the relay has stored rather than what it broadcast: laps went from 3
  // to 5, weather is gone and scene is untouched.
  TestClient& late = harness_.AddClient("late");
  late.connection.Send(net::JoinRoom{"track-1"});
  ASSERT_TRUE(harness_.PumpUntil([&] { return late.connection.inRoom(); }));
  EXPECT_EQ(late.Last<net::RoomJoined>().options.properties,
            (net::PropertyTable{{"laps", int32_t{5}}, {"scene", std::string("Harbour")}}));
}

// The listed properties say what the room is (its track): only the host changes them; a guest's
// change set that touches one is refused whole, with the reason, and nobody hears of it.
TEST_F(Properties, OnlyTheHostChangesAListedProperty) {
  // A guest may change "laps" alone, but here it travels with "scene", so the whole set is refused
  // and laps keeps its value.
  b_.connection.Send(net::SetRoomProperties{{{"scene", std::string("Canyon")}, {"laps", int32_t{9}}}});
  ASSERT_TRUE(harness_.PumpUntil([&] { return b_.Count<net::OperationFailed>() == 1; }));
  EXPECT_EQ(b_.Last<net::OperationFailed>(),
            (net::OperationFailed{net::MessageType::SetRoomProperties, net::ErrorCode::NotHost,
                                  "only the host changes the listed property 'scene'"}));

  a_.connection.Send(net::SetRoomProperties{{{"scene", std::string("Canyon")}}});
  // A count of exactly 1 also shows that b's refused set was never broadcast, for it would have
  // arrived first.
  ASSERT_TRUE(harness_.PumpUntil([&] { return b_.Count<net::RoomPropertiesChanged>() == 1; }));
  EXPECT_EQ(b_.Last<net::RoomPropertiesChanged>(),
            (net::RoomPropertiesChanged{1, {{"scene", std::string("Canyon")}}}));
  EXPECT_EQ(a_.Count<net::OperationFailed>(), 0u);
}

TEST_F(Properties, PlayerChangesNameThePlayerAndSurviveIntoSnapshots) {
  const net::PropertyTable car = {{"car", std::string("coupe")}, {"colour", std::vector<float>{1, 0, 0}}};
  a_.connection.Send(net::SetPlayerProperties{car});
  ASSERT_TRUE(harness_.PumpUntil([&] { return b_.Count<net::PlayerPropertiesChanged>() == 1; }));
  EXPECT_EQ(b_.Last<net::PlayerPropertiesChanged>(), (net::PlayerPropertiesChanged{1, car}));

  TestClient& late = harness_.AddClient("late");
  late.connection.Send(net::JoinRoom{"track-1"});
  ASSERT_TRUE(harness_.PumpUntil([&] { return late.connection.inRoom(); }));
  EXPECT_EQ(late.Last<net::RoomJoined>().players.at(0).properties, car);
}

TEST_F(Properties, StoredTablesAreBounded) {
  net::PropertyTable big;
  // Eight values of 200 characters make 1600, which is accepted. The second set uses the new keys
  // k8 to k15, so it adds to the stored table instead of replacing values, and the 3200 characters
  // together pass the limit.
  for (int i = 0; i < 8; ++i) big["k" + std::to_string(i)] = std::string(200, 'x');
  ASSERT_TRUE(a_.connection.Send(net::SetPlayerProperties{big}));
  big.clear();
  for (int i = 8; i < 16; ++i) big["k" + std::to_string(i)] = std::string(200, 'x');
  ASSERT_TRUE(a_.connection.Send(net::SetPlayerProperties{big}));
  ASSERT_TRUE(harness_.PumpUntil([&] { return a_.Count<net::OperationFailed>() == 1; }));
  EXPECT_EQ(a_.Last<net::OperationFailed>().code, net::ErrorCode::TableTooLarge);
  // Only the first set reached b. A refusal goes to the sender alone and leaves the others' view
  // as it was.
  EXPECT_EQ(b_.Count<net::PlayerPropertiesChanged>(), 1u) << "the refused change is not broadcast";
}

}  // namespace
}  // namespace relay::testing
