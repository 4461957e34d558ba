// Creating, joining and leaving rooms, and the refusals on the way.
#include <gtest/gtest.h>

#include "server/relay_harness_support.hpp"

namespace relay::testing {
namespace {

using net::ErrorCode;

// Waits for the next OperationFailed the client gets and returns its code.
ErrorCode NextFailure(RelayHarness& harness, TestClient& client) {
  // The caller has sent its request but not pumped since, so the reply is still to come and the
  // old count is a sound baseline. Have only one failing request under way per call, or the codes
  // may be matched to the wrong request.
  const size_t before = client.Count<net::OperationFailed>();
  EXPECT_TRUE(harness.PumpUntil([&] { return client.Count<net::OperationFailed>() > before; }));
  // On a timeout this returns Ok instead of reading an event that never came, so the caller's
  // comparison with an error code fails as well.
  return client.Count<net::OperationFailed>() > before ? client.Last<net::OperationFailed>().code : ErrorCode::Ok;
}

// The clients start outside any room; each test gathers those it needs. The harness has to stay
// the first member, as the references are made from it.
class Rooms : public ::testing::Test {
 protected:
  RelayHarness harness_;
  TestClient& a_ = harness_.AddClient("A");
  TestClient& b_ = harness_.AddClient("B");
  TestClient& c_ = harness_.AddClient("C");
};

TEST_F(Rooms, CreatorBecomesActorOneAndHostAndJoinersCountUp) {
  net::RoomOptions options;
  options.properties = {{"track", int32_t{3}}};
  harness_.Gather("track-1", options, a_, {&b_});
  const net::RoomJoined created = a_.Last<net::RoomJoined>();
  EXPECT_TRUE(created.created);
  EXPECT_EQ(created.actor, 1);
  EXPECT_EQ(created.host, 1);
  EXPECT_EQ(created.options.properties, options.properties);

  const net::RoomJoined joined = b_.Last<net::RoomJoined>();
  EXPECT_FALSE(joined.created);
  EXPECT_EQ(joined.actor, 2);
  EXPECT_EQ(joined.host, 1);
  // The joiner's list includes the joiner itself, and the player who was there first leads it.
  ASSERT_EQ(joined.players.size(), 2u);
  EXPECT_EQ(joined.players[0].nickname, "A");
  EXPECT_EQ(a_.Last<net::PlayerJoined>().player, (net::PlayerInfo{2, "B", {}, false}));
  EXPECT_TRUE(b_.connection.inRoom());
  EXPECT_FALSE(b_.connection.isHost());
}

TEST_F(Rooms, ActorNumbersAreNeverReusedInARoom) {
  harness_.Gather("track-1", {}, a_, {&b_});
  b_.connection.Send(net::LeaveRoom{});
  // Both sides are awaited, so the slot is known to be free before anyone joins again.
  ASSERT_TRUE(harness_.PumpUntil([&] { return b_.Count<net::RoomLeft>() == 1 && a_.Count<net::PlayerLeft>() == 1; }));
  EXPECT_FALSE(b_.connection.inRoom());
  // The false flag says the player is gone for good and not merely inactive.
  EXPECT_EQ(a_.Last<net::PlayerLeft>(), (net::PlayerLeft{2, false}));
  c_.connection.Send(net::JoinRoom{"track-1"});
  b_.connection.Send(net::JoinRoom{"track-1"});
  ASSERT_TRUE(harness_.PumpUntil([&] { return c_.connection.inRoom() && b_.Count<net::RoomJoined>() == 2; }));
  // C and B ask over separate connections, so either may be served first; min and max accept both
  // orders. Getting 3 and 4 shows that B's old number 2 was not handed out again.
  EXPECT_EQ(std::min(c_.connection.actor(), b_.connection.actor()), 3);
  EXPECT_EQ(std::max(c_.connection.actor(), b_.connection.actor()), 4);
}

TEST_F(Rooms, RefusalsComeBackAsNamedCodes) {
  net::RoomOptions pair;
  pair.maxPlayers = 2;
  harness_.Gather("pair", pair, a_, {&b_});

  // C stays outside every room through all its refusals. The NotInRoom checks further down depend
  // on that.
  c_.connection.Send(net::JoinRoom{"pair"});
  EXPECT_EQ(NextFailure(harness_, c_), ErrorCode::RoomFull);
  c_.connection.Send(net::JoinRoom{"nowhere"});
  EXPECT_EQ(NextFailure(harness_, c_), ErrorCode::RoomNotFound);
  c_.connection.Send(net::CreateRoom{"pair", {}});
  EXPECT_EQ(NextFailure(harness_, c_), ErrorCode::RoomAlreadyExists);
  a_.connection.Send(net::CreateRoom{"second", {}});
  EXPECT_EQ(NextFailure(harness_, a_), ErrorCode::AlreadyInRoom);
  c_.connection.Send(net::LeaveRoom{});
  EXPECT_EQ(NextFailure(harness_, c_), ErrorCode::NotInRoom);
  c_.connection.Send(net::RaiseEvent{1, net::EventTarget::All, {}});
  EXPECT_EQ(NextFailure(harness_, c_), ErrorCode::NotInRoom);
  // A failure also names the request it answers, which tells it apart from the LeaveRoom refusal
  // with the same code.
  EXPECT_EQ(c_.Last<net::OperationFailed>().request, net::MessageType::RaiseEvent);
  EXPECT_EQ(net::ErrorCodeName(ErrorCode::RoomFull), "room_full");
}

TEST_F(Rooms, ClosedRoomsTurnPlayersAwayAndOnlyTheHostClosesThem) {
  harness_.Gather("track-1", {}, a_, {&b_});
  // Host and guest send the very same state, so only the sender's role can explain the different
  // outcomes.
  b_.connection.Send(net::SetRoomState{false, true});
  EXPECT_EQ(NextFailure(harness_, b_), ErrorCode::NotHost);
  a_.connection.Send(net::SetRoomState{false, true});
  ASSERT_TRUE(harness_.PumpUntil([&] { return b_.Count<net::RoomStateChanged>() == 1; }));
  EXPECT_EQ(b_.Last<net::RoomStateChanged>(), (net::RoomStateChanged{false, true}));
  c_.connection.Send(net::JoinRoom{"track-1"});
  EXPECT_EQ(NextFailure(harness_, c_), ErrorCode::RoomClosed);
}

TEST_F(Rooms, OptionsOutsideTheRelaysLimitsAreRefused) {
  struct Case {
    const char* what;
    net::RoomOptions options;
    ErrorCode expected;
  };
  net::RoomOptions crowd, lingering, duplicated, bulky;
  crowd.maxPlayers = 200;
  // That is 86,400,000 ms, a whole day, and still fits in an int.
  lingering.playerTtlMs = 24 * 3600 * 1000;
  duplicated.lobbyProperties = {"track", "track"};
  // Twelve values of 200 characters make 2,400 characters before keys are counted, so it is the
  // table as a whole that is too big.
  for (int i = 0; i < 12; ++i) bulky.properties["k" + std::to_string(i)] = std::string(200, 'x');
  for (const Case& bad : {Case{"maxPlayers", crowd, ErrorCode::InvalidOptions},
                          Case{"playerTtlMs", lingering, ErrorCode::InvalidOptions},
                          Case{"lobbyProperties", duplicated, ErrorCode::InvalidOptions},
                          Case{"properties", bulky, ErrorCode::TableTooLarge}}) {
    // Send has to succeed here: the client lets the bad options through, and the refusal comes
    // from the relay. As each creation fails, A stays outside a room and the same name can serve
    // for every case.
    ASSERT_TRUE(a_.connection.Send(net::CreateRoom{"r", bad.options})) << bad.what;
    EXPECT_EQ(NextFailure(harness_, a_), bad.expected) << bad.what;
  }
  // The first failure belongs to the first case, and its detail gives both the field and the
  // rejected value.
  EXPECT_NE(a_.All<net::OperationFailed>()[0].detail.find("maxPlayers 200"), std::string::npos);
  EXPECT_EQ(harness_.relay().roomCount(), 0u);
}

TEST_F(Rooms, MaxPlayersZeroMeansTheRelaysLimitAndAnEmptyNameIsChosenForYou) {
  net::RoomOptions options;
  options.maxPlayers = 0;
  a_.connection.Send(net::CreateRoom{"", options});
  ASSERT_TRUE(harness_.PumpUntil([&] { return a_.connection.inRoom(); }));
  const net::RoomJoined joined = a_.Last<net::RoomJoined>();
  // The room reports the limit that really applies, not the 0 that was asked for.
  EXPECT_EQ(joined.options.maxPlayers, TestConfig().maxPlayersPerRoom);
  EXPECT_FALSE(joined.name.empty());
}

TEST_F(Rooms, TheRelayHoldsAtMostItsRoomLimit) {
  RelayConfig config = TestConfig();
  config.maxRooms = 1;
  // The limit needs a relay with its own configuration, so this test brings its own harness and
  // leaves the fixture's clients idle.
  RelayHarness small(config);
  TestClient& first = small.AddClient("first");
  TestClient& second = small.AddClient("second");
  first.connection.Send(net::CreateRoom{"only", {}});
  ASSERT_TRUE(small.PumpUntil([&] { return first.connection.inRoom(); }));
  second.connection.Send(net::CreateRoom{"another", {}});
  EXPECT_EQ(NextFailure(small, second), ErrorCode::RoomLimitReached);
}

TEST_F(Rooms, JoinRandomFillsTheFullestMatchingRoom) {
  net::RoomOptions drift;
  drift.properties = {{"mode", std::string("drift")}};
  // The mode is listed as a lobby property as well as set, and the random joins below match on it.
  drift.lobbyProperties = {"mode"};
  net::RoomOptions race = drift;
  race.properties["mode"] = std::string("race");
  TestClient& d = harness_.AddClient("D");
  harness_.Gather("race", race, a_, {});
  harness_.Gather("drift-busy", drift, b_, {});
  // This join is only sent here and awaited after the next room is made. By then drift-busy holds
  // B and C, while drift-quiet holds only D.
  c_.connection.Send(net::JoinRoom{"drift-busy"});
  harness_.Gather("drift-quiet", drift, d, {});
  ASSERT_TRUE(harness_.PumpUntil([&] { return c_.connection.inRoom(); }));

  TestClient& e = harness_.AddClient("E");
  // Two rooms match drift, one with two players and one with one, so E must land in the fuller
  // one.
  e.connection.Send(net::JoinRandomRoom{{{"mode", std::string("drift")}}, 0});
  ASSERT_TRUE(harness_.PumpUntil([&] { return e.connection.inRoom(); }));
  EXPECT_EQ(e.connection.roomName(), "drift-busy");

  TestClient& f = harness_.AddClient("F");
  f.connection.Send(net::JoinRandomRoom{{{"mode", std::string("rally")}}, 0});
  EXPECT_EQ(NextFailure(harness_, f), ErrorCode::NoMatchingRoom);
  // The refusal left F outside any room, so it may simply ask again; only one room has this mode.
  f.connection.Send(net::JoinRandomRoom{{{"mode", std::string("race")}}, 0});
  ASSERT_TRUE(harness_.PumpUntil([&] { return f.connection.inRoom(); }));
  EXPECT_EQ(f.connection.roomName(), "race");
}

TEST_F(Rooms, JoinRandomSkipsHiddenClosedAndFullRooms) {
  // Each room has a single reason to be skipped. The full one allows one player, and its creator
  // takes that place.
  net::RoomOptions hidden, closed, full;
  hidden.visible = false;
  closed.open = false;
  full.maxPlayers = 1;
  harness_.Gather("hidden", hidden, a_, {});
  harness_.Gather("closed", closed, b_, {});
  TestClient& d = harness_.AddClient("D");
  harness_.Gather("full", full, d, {});
  // The request names no properties, so the mismatch of a filter cannot be what rules the rooms
  // out.
  c_.connection.Send(net::JoinRandomRoom{});
  EXPECT_EQ(NextFailure(harness_, c_), ErrorCode::NoMatchingRoom);
  // Hidden rooms can still be joined by name.
  c_.connection.Send(net::JoinRoom{"hidden"});
  ASSERT_TRUE(harness_.PumpUntil([&] { return c_.connection.inRoom(); }));
}

TEST_F(Rooms, JoinOrCreateCreatesOnceThenJoins) {
  a_.connection.Send(net::JoinOrCreateRoom{"meet", {}});
  // A must be inside before B asks, otherwise it would be open which of the two creates the room.
  ASSERT_TRUE(harness_.PumpUntil([&] { return a_.connection.inRoom(); }));
  b_.connection.Send(net::JoinOrCreateRoom{"meet", {}});
  ASSERT_TRUE(harness_.PumpUntil([&] { return b_.connection.inRoom(); }));
  EXPECT_TRUE(a_.Last<net::RoomJoined>().created);
  EXPECT_FALSE(b_.Last<net::RoomJoined>().created);
  EXPECT_EQ(b_.connection.actor(), 2);
}

TEST_F(Rooms, TheLastPlayerOutRemovesARoomWithoutEmptyTimeToLive) {
  harness_.Gather("brief", {}, a_, {});
  EXPECT_EQ(harness_.relay().roomCount(), 1u);
  a_.connection.Send(net::LeaveRoom{});
  // The count is read straight after A's reply, with no more pumping, so the relay must have
  // removed the room by the time the client learns it has left.
  ASSERT_TRUE(harness_.PumpUntil([&] { return a_.Count<net::RoomLeft>() == 1; }));
  EXPECT_EQ(harness_.relay().roomCount(), 0u);
  EXPECT_TRUE(harness_.Logged("event=room_removed room=brief"));
}

}  // namespace
}  // namespace relay::testing
