// The room's buffer: buffered calls and instantiations replay in order to late joiners, and leave
// with their player when the room cleans up.
#include <gtest/gtest.h>

#include "platform/network/protocol/view_ids.hpp"
#include "server/relay_harness_support.hpp"

namespace relay::testing {
namespace {

// A spawn request for a car with two consecutive view ids. The first is the root by which the
// tests name the car: Car(1, 1) has root 1001 and Car(2, 1) has 2001.
net::Instantiate Car(int32_t actor, int32_t index) {
  return {{"cars/drift_coupe",
           {1, 0, 2},
           {0, 0, 0, 1},
           1,
           {std::string("red")},
           {net::MakeViewId(actor, index), net::MakeViewId(actor, index + 1)}}};
}

// What a late joiner was replayed, as "method" or "+root" entries in arrival order.
std::vector<std::string> Replay(const TestClient& client) {
  std::vector<std::string> replay;
  // One pass over the single event list keeps the order between calls and objects, which two
  // separate All queries would lose.
  for (const net::ClientEvent& event : client.events) {
    if (const auto* call = std::get_if<net::RemoteCall>(&event)) replay.push_back(call->method);
    if (const auto* spawn = std::get_if<net::Instantiated>(&event)) {
      replay.push_back("+" + std::to_string(spawn->object.viewIds.front()));
    }
  }
  return replay;
}

class Buffer : public ::testing::Test {
 protected:
  // Fills the room for the tests below: A's car and a buffered "Paint", then B's car, an
  // unbuffered "Horn" and a buffered "Bump". "Bump" is sent by B but aimed at A's view 1001, which
  // lets the tests tell removal by sender from removal by object.
  void Start(bool cleanupOnLeave) {
    net::RoomOptions options;
    options.cleanupOnLeave = cleanupOnLeave;
    harness_.Gather("track-1", options, a_, {&b_});
    a_.connection.Send(Car(1, 1));
    a_.connection.Send(net::CallRemote{1001, "Paint", net::RpcTarget::AllBuffered, {std::string("blue")}});
    // The buffer keeps the relay's order of arrival; wait so the two players' sends do not race.
    ASSERT_TRUE(harness_.PumpUntil([&] { return b_.Count<net::RemoteCall>() == 1; }));
    b_.connection.Send(Car(2, 1));
    b_.connection.Send(net::CallRemote{2001, "Horn", net::RpcTarget::Others, {}});
    b_.connection.Send(net::CallRemote{1001, "Bump", net::RpcTarget::OthersBuffered, {}});
    // A sees three calls: its own "Paint", since AllBuffered includes the sender, then "Horn" and
    // "Bump".
    ASSERT_TRUE(harness_.PumpUntil([&] { return a_.Count<net::RemoteCall>() == 3; }));
  }

  TestClient& JoinLate(const std::string& name) {
    TestClient& late = harness_.AddClient(name);
    late.connection.Send(net::JoinRoom{"track-1"});
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function must return
    // a client.
    EXPECT_TRUE(harness_.PumpUntil([&] { return late.connection.inRoom() && !Replay(late).empty(); }));
    // The replay follows RoomJoined in one ordered burst; one more round settles it.
    harness_.PumpUntil([] { return false; }, 20);
    return late;
  }

  // Must stay above the clients, whose initialisers call AddClient on it. The references also rely
  // on clients staying in place when JoinLate adds another.
  RelayHarness harness_;
  TestClient& a_ = harness_.AddClient("A");
  TestClient& b_ = harness_.AddClient("B");
};

TEST_F(Buffer, LateJoinerGetsObjectsAndBufferedCallsInOrder) {
  Start(true);
  TestClient& late = JoinLate("late");
  // "Horn" is missing because it was sent unbuffered.
  EXPECT_EQ(Replay(late), (std::vector<std::string>{"+1001", "Paint", "+2001", "Bump"}));
  const net::Instantiated car = late.All<net::Instantiated>().at(1);
  EXPECT_EQ(car.owner, 2);
  EXPECT_EQ(car.object, Car(2, 1).object);
  EXPECT_EQ(late.All<net::RemoteCall>().at(1).sender, 2);
}

TEST_F(Buffer, CleanupOnLeaveTakesThePlayersEntriesAndDestroysTheirObjects) {
  Start(true);
  b_.connection.Send(net::LeaveRoom{});
  ASSERT_TRUE(harness_.PumpUntil([&] { return a_.Count<net::PlayerLeft>() == 1; }));
  // One Destroyed for the root 2001 covers the whole car; its second view gets none.
  ASSERT_EQ(a_.Count<net::Destroyed>(), 1u);
  EXPECT_EQ(a_.Last<net::Destroyed>(), (net::Destroyed{2, 2001}));
  TestClient& late = JoinLate("late");
  // "Bump" goes with B, its sender, although it was aimed at A's car, which stays.
  EXPECT_EQ(Replay(late), (std::vector<std::string>{"+1001", "Paint"}));
}

TEST_F(Buffer, WithoutCleanupALeaversEntriesStay) {
  Start(false);
  b_.connection.Send(net::LeaveRoom{});
  ASSERT_TRUE(harness_.PumpUntil([&] { return a_.Count<net::PlayerLeft>() == 1; }));
  EXPECT_EQ(a_.Count<net::Destroyed>(), 0u);
  TestClient& late = JoinLate("late");
  EXPECT_EQ(Replay(late), (std::vector<std::string>{"+1001", "Paint", "+2001", "Bump"}));
}

TEST_F(Buffer, DestroyRemovesTheObjectAndTheCallsOnItsViews) {
  Start(true);
  // B does not own 1001, so the relay refuses and the car is still there for A to destroy.
  b_.connection.Send(net::Destroy{1001});
  ASSERT_TRUE(harness_.PumpUntil([&] { return b_.Count<net::OperationFailed>() == 1; }));
  EXPECT_EQ(b_.Last<net::OperationFailed>().code, net::ErrorCode::NotOwner);

  a_.connection.Send(net::Destroy{1001});
  ASSERT_TRUE(harness_.PumpUntil([&] { return b_.Count<net::Destroyed>() == 1; }));
  TestClient& late = JoinLate("late");
  // "Paint" from A and "Bump" from B both go, as both were aimed at view 1001; here the object
  // decides, not the sender.
  EXPECT_EQ(Replay(late), (std::vector<std::string>{"+2001"}));
}

TEST_F(Buffer, ObjectsMustUseTheSendersOwnViewIds) {
  Start(true);
  // Index 5 is unused but belongs to actor 1, so B may not take it.
  b_.connection.Send(Car(1, 5));
  ASSERT_TRUE(harness_.PumpUntil([&] { return b_.Count<net::OperationFailed>() == 1; }));
  EXPECT_EQ(b_.Last<net::OperationFailed>().code, net::ErrorCode::InvalidViewId);
  a_.connection.Send(Car(1, 1));
  ASSERT_TRUE(harness_.PumpUntil([&] { return a_.Count<net::OperationFailed>() == 1; }));
  EXPECT_EQ(a_.Last<net::OperationFailed>().code, net::ErrorCode::InvalidViewId) << "root already in use";
}

TEST(BufferLimit, AFullBufferRefusesMoreAndDeliversNothing) {
  RelayConfig config = TestConfig();
  config.maxBufferedPerRoom = 1;
  RelayHarness harness(config);
  TestClient& a = harness.AddClient("A");
  TestClient& b = harness.AddClient("B");
  harness.Gather("small", {}, a, {&b});
  a.connection.Send(net::CallRemote{1001, "First", net::RpcTarget::OthersBuffered, {}});
  a.connection.Send(net::CallRemote{1001, "Second", net::RpcTarget::OthersBuffered, {}});
  a.connection.Send(net::CallRemote{1001, "Unbuffered", net::RpcTarget::Others, {}});
  ASSERT_TRUE(harness.PumpUntil([&] { return b.Count<net::RemoteCall>() == 2 && a.Count<net::CallRefused>() == 1; }));
  EXPECT_EQ(a.Last<net::CallRefused>().code, net::ErrorCode::BufferFull);
  EXPECT_EQ(a.Last<net::CallRefused>().method, "Second") << "the refusal names the call";
  EXPECT_EQ(a.Last<net::CallRefused>().viewId, 1001);
  EXPECT_EQ(b.All<net::RemoteCall>()[1].method, "Unbuffered");
}

// A member who sends more buffered calls than its share of the room's buffer has the extra ones
// refused; a player who joins after it still has its car, its spawn and its finish kept, and both
// reach the next joiner. A call repeated replaces its earlier copy, so it never grows the buffer.
TEST(BufferShare, OneMembersFloodLeavesTheNextPlayersCarSpawnAndFinishKept) {
  RelayConfig config = TestConfig();
  config.messageBurst = 2000;  // the flood is of buffered calls, not of messages
  RelayHarness harness(config);
  TestClient& offender = harness.AddClient("offender");
  harness.Gather("track-1", {}, offender, {});
  constexpr int kFlood = 520;
  for (int i = 0; i < kFlood; ++i) {
    offender.connection.Send(net::CallRemote{1001, "Spam" + std::to_string(i), net::RpcTarget::AllBuffered, {}});
  }
  const size_t share = config.maxBufferedPerRoom / net::RoomOptions{}.maxPlayers;
  ASSERT_TRUE(harness.PumpUntil([&] { return offender.Count<net::RemoteCall>() + offender.Count<net::CallRefused>() == kFlood; }));
  EXPECT_EQ(offender.Count<net::RemoteCall>(), share);
  EXPECT_EQ(offender.All<net::CallRefused>().front().detail,
            "actor 1 holds its share of " + std::to_string(share) + " of the room's buffered calls and objects");
  // Said again, a kept call takes the place of its earlier copy.
  offender.connection.Send(net::CallRemote{1001, "Spam0", net::RpcTarget::AllBuffered, {}});
  ASSERT_TRUE(harness.PumpUntil([&] { return offender.Count<net::RemoteCall>() == share + 1; }));

  TestClient& honest = harness.AddClient("honest");
  honest.connection.Send(net::JoinRoom{"track-1"});
  ASSERT_TRUE(harness.PumpUntil([&] { return honest.connection.inRoom(); }));
  honest.connection.Send(Car(2, 1));
  honest.connection.Send(net::CallRemote{7, "NetworkPlayerSpawned", net::RpcTarget::AllBuffered, {int32_t{2001}}});
  honest.connection.Send(net::CallRemote{7, "NetworkPlayerFinished", net::RpcTarget::AllBuffered,
                                         {int32_t{2001}, 1234.0f, false}});
  ASSERT_TRUE(harness.PumpUntil([&] { return offender.Count<net::RemoteCall>() == share + 3; }));
  EXPECT_EQ(honest.Count<net::CallRefused>(), 0u);

  TestClient& late = harness.AddClient("late");
  late.connection.Send(net::JoinRoom{"track-1"});
  ASSERT_TRUE(harness.PumpUntil([&] { return Replay(late).size() == share + 3; }));
  const std::vector<std::string> replay = Replay(late);
  EXPECT_EQ(std::count(replay.begin(), replay.end(), "Spam0"), 1) << "replaced, not repeated";
  EXPECT_EQ(replay.back(), "NetworkPlayerFinished");
  EXPECT_EQ(std::count(replay.begin(), replay.end(), "+2001"), 1);
  EXPECT_EQ(std::count(replay.begin(), replay.end(), "NetworkPlayerSpawned"), 1);
}

}  // namespace
}  // namespace relay::testing
