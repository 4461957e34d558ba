// Inactive players, rejoining, and rooms outliving their last player, on a clock the test moves.
#include <gtest/gtest.h>

#include "server/relay_harness_support.hpp"

namespace relay::testing {
namespace {

// Time for the relay stands still until Advance moves it, so the time limits of seconds are tested
// without waiting. now_ is declared before the harness because the clock passed to it reads that
// member.
class TimeToLive : public ::testing::Test {
 protected:
  void SetUp() override {
    net::RoomOptions options;
    options.playerTtlMs = 10'000;
    options.emptyRoomTtlMs = 5'000;
    harness_.Gather("track-1", options, a_, {&b_});
  }

  void Advance(int64_t ms) { now_ += ms; }

  int64_t now_ = 1'000'000;
  RelayHarness harness_{TestConfig(), [this] { return now_; }};
  TestClient& a_ = harness_.AddClient("A");
  TestClient& b_ = harness_.AddClient("B");
};

TEST_F(TimeToLive, AnInactivePlayerKeepsTheSlotAndRejoinsAsTheSameActor) {
  // True asks to leave but keep the slot, which is why A sees the player go as inactive.
  b_.connection.Send(net::LeaveRoom{true});
  ASSERT_TRUE(harness_.PumpUntil([&] { return a_.Count<net::PlayerLeft>() == 1 && b_.Count<net::RoomLeft>() == 1; }));
  EXPECT_EQ(a_.Last<net::PlayerLeft>(), (net::PlayerLeft{2, true}));

  ASSERT_TRUE(b_.connection.Rejoin());
  // A's second PlayerJoined is the rejoin; the first came from the gathering in SetUp.
  ASSERT_TRUE(harness_.PumpUntil([&] { return b_.connection.inRoom() && a_.Count<net::PlayerJoined>() == 2; }));
  EXPECT_EQ(b_.connection.actor(), 2);
  EXPECT_TRUE(a_.Last<net::PlayerJoined>().rejoined);
  EXPECT_EQ(a_.Last<net::PlayerJoined>().player.actor, 2);
}

TEST_F(TimeToLive, ALostConnectionLeavesAnInactiveSlotToReconnectTo) {
  b_.connection.Disconnect();
  ASSERT_TRUE(harness_.PumpUntil([&] { return a_.Count<net::PlayerLeft>() == 1 && b_.disconnected(); }));
  EXPECT_TRUE(a_.Last<net::PlayerLeft>().inactive);
  EXPECT_EQ(b_.Last<net::Disconnected>().reason, net::DisconnectReason::ClosedByClient);

  ASSERT_TRUE(b_.connection.Connect({"127.0.0.1", harness_.port()}, TestConfig().appId, "B"));
  // The second Welcome belongs to the new connection. The client object has kept what Rejoin needs
  // across the disconnect.
  ASSERT_TRUE(harness_.PumpUntil([&] { return b_.Count<net::Welcome>() == 2; }));
  ASSERT_TRUE(b_.connection.Rejoin());
  ASSERT_TRUE(harness_.PumpUntil([&] { return b_.connection.inRoom(); }));
  EXPECT_EQ(b_.connection.actor(), 2);
  // View ids follow the regained actor number: 2 * 1000 + 1.
  EXPECT_EQ(b_.connection.AllocateViewId(), 2001);
}

TEST_F(TimeToLive, RejoiningNeedsTheTokenOfThatSlot) {
  b_.connection.Send(net::LeaveRoom{true});
  ASSERT_TRUE(harness_.PumpUntil([&] { return a_.Count<net::PlayerLeft>() == 1; }));
  TestClient& impostor = harness_.AddClient("impostor");
  // Room and actor are right and the slot is inactive, so the made-up token is the only ground for
  // refusal.
  impostor.connection.Send(net::RejoinRoom{"track-1", 2, 12345});
  ASSERT_TRUE(harness_.PumpUntil([&] { return impostor.Count<net::OperationFailed>() == 1; }));
  EXPECT_EQ(impostor.Last<net::OperationFailed>().code, net::ErrorCode::RejoinRefused);
}

// A player whose old connection died unnoticed (the relay still counts it) comes back on a new one:
// its token takes the slot back and the old connection goes, instead of a refusal until the timeout.
TEST_F(TimeToLive, ARejoinWithTheTokenReplacesAConnectionTheRelayStillCounts) {
  // The token reached B with its RoomJoined. B stays connected here, so the slot is still in use
  // when the second client claims it.
  const uint64_t token = b_.Last<net::RoomJoined>().rejoinToken;
  TestClient& again = harness_.AddClient("B again");
  again.connection.Send(net::RejoinRoom{"track-1", 2, token});
  ASSERT_TRUE(harness_.PumpUntil([&] { return again.Count<net::RoomJoined>() == 1 && b_.disconnected(); }));
  EXPECT_EQ(again.Last<net::RoomJoined>().actor, 2);
  EXPECT_EQ(again.Count<net::OperationFailed>(), 0u);
  ASSERT_TRUE(harness_.PumpUntil([&] { return a_.Count<net::PlayerJoined>() == 2; }));
  EXPECT_TRUE(a_.Last<net::PlayerJoined>().rejoined);
  EXPECT_TRUE(harness_.Logged("player_replaced"));
}

TEST_F(TimeToLive, TheSlotGoesWhenThePlayerTimeToLiveRunsOut) {
  b_.connection.Send(net::LeaveRoom{true});
  ASSERT_TRUE(harness_.PumpUntil([&] { return a_.Count<net::PlayerLeft>() == 1; }));
  // 9,000 of the 10,000 ms have passed, so the slot must survive; the later 1,001 bring it to
  // 10,001, just over.
  Advance(9'000);
  // The condition can't come true, so this pumps up to its limit and gives the relay the chance to
  // drop the slot too early.
  harness_.PumpUntil([] { return false; }, 20);
  EXPECT_EQ(a_.Count<net::PlayerLeft>(), 1u);
  Advance(1'001);
  ASSERT_TRUE(harness_.PumpUntil([&] { return a_.Count<net::PlayerLeft>() == 2; }));
  // The same actor is reported twice: first as inactive, now as gone.
  EXPECT_EQ(a_.Last<net::PlayerLeft>(), (net::PlayerLeft{2, false}));
  ASSERT_TRUE(b_.connection.Rejoin());
  ASSERT_TRUE(harness_.PumpUntil([&] { return b_.Count<net::OperationFailed>() == 1; }));
  EXPECT_EQ(b_.Last<net::OperationFailed>().code, net::ErrorCode::RejoinRefused);
}

TEST_F(TimeToLive, AnEmptyRoomLastsItsTimeToLiveThenGoes) {
  a_.connection.Send(net::LeaveRoom{});
  b_.connection.Send(net::LeaveRoom{});
  ASSERT_TRUE(harness_.PumpUntil([&] { return a_.Count<net::RoomLeft>() == 1 && b_.Count<net::RoomLeft>() == 1; }));
  EXPECT_EQ(harness_.relay().roomCount(), 1u);
  // 4,000 ms is within the 5,000 the empty room is given, so A finds the same room again.
  Advance(4'000);
  a_.connection.Send(net::JoinRoom{"track-1"});
  ASSERT_TRUE(harness_.PumpUntil([&] { return a_.connection.inRoom(); }));
  // Numbering belongs to the room and outlasts its players: after 1 and 2 comes 3, even for A.
  // Alone in the room, A is host again.
  EXPECT_EQ(a_.connection.actor(), 3);
  EXPECT_TRUE(a_.connection.isHost());

  a_.connection.Send(net::LeaveRoom{});
  ASSERT_TRUE(harness_.PumpUntil([&] { return a_.Count<net::RoomLeft>() == 2; }));
  // The wait starts afresh when the room empties again, so the 4,000 ms from before do not count.
  // Pumping is still needed for the relay to notice the new time.
  Advance(5'001);
  ASSERT_TRUE(harness_.PumpUntil([&] { return harness_.relay().roomCount() == 0; }));
}

}  // namespace
}  // namespace relay::testing
