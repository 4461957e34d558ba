// Inside a room: the player list, room and player properties with their change callbacks, and the
// host moving on when the host leaves.
#include <gtest/gtest.h>

#include "platform/network/client/testbed_support.hpp"

namespace network::testing {
namespace {

// Puts three clients in one room and checks that they agree on players, properties and host as
// these change. SetUp gathers them in the order A, B, C, which makes them actors 1, 2 and 3 with A
// as host, and the tests rely on those numbers. Each peer's log keeps its callbacks as text; a
// test makes a request on one peer, steps until the expected line or state appears on another, and
// then reads the client's state.
class InRoom : public ::testing::Test {
 protected:
  void SetUp() override { bed_.Gather("track-1", options_, a_, {&b_, &c_}); }

  static RoomOptions Options() {
    RoomOptions options;
    // Keeps the place of a player who left as inactive for 5000 ms, which the rejoin test needs in
    // order to get actor 3 back.
    options.playerTtlMs = 5000;
    return options;
  }

  Testbed bed_;
  RoomOptions options_ = Options();
  Peer& a_ = bed_.AddPeer("A");
  Peer& b_ = bed_.AddPeer("B");
  Peer& c_ = bed_.AddPeer("C");
};

TEST_F(InRoom, EveryoneSeesTheSamePlayersAndHost) {
  for (Peer* peer : {&a_, &b_, &c_}) {
    const std::vector<const Player*> players = peer->client.playerList();
    ASSERT_EQ(players.size(), 3u);
    EXPECT_EQ(players[0]->nickname, "A");
    EXPECT_EQ(players[2]->nickname, "C");
    EXPECT_EQ(peer->client.host()->actorNumber, 1);
    EXPECT_TRUE(peer->client.localPlayer().isLocal);
  }
  EXPECT_EQ(c_.client.localPlayer().actorNumber, 3);
  EXPECT_TRUE(a_.client.isHost());
  // Entering is reported only to those already inside: A hears of B and C, B only of C.
  EXPECT_EQ(a_.log.Starting("PlayerEntered"),
            (std::vector<std::string>{"PlayerEntered 2 B", "PlayerEntered 3 C"}));
  EXPECT_EQ(b_.log.Starting("PlayerEntered"), (std::vector<std::string>{"PlayerEntered 3 C"}));
}

TEST_F(InRoom, PropertiesReachEveryoneWithChangeCallbacks) {
  ASSERT_TRUE(a_.client.SetRoomProperties({{"scene", std::string("Harbour")}, {"laps", int32_t{3}}}));
  ASSERT_TRUE(bed_.StepUntil([&] { return b_.log.Has("RoomProps laps=3,scene=Harbour"); }));
  // An empty Value deletes the key. The room goes from {laps=3, scene=Harbour} to {scene=Harbour},
  // and the callback carries just the change, logged as "laps=none".
  ASSERT_TRUE(b_.client.SetRoomProperties({{"laps", Value{}}}));
  b_.client.SetLocalPlayerProperties({{"Ready", true}});
  // The local copy changes before any frame is stepped; the callback comes later, and B gets it
  // for its own change too.
  EXPECT_EQ(b_.client.localPlayer().customProperties.at("Ready"), Value{true}) << "kept at once";
  ASSERT_TRUE(bed_.StepUntil([&] {
    return c_.log.Has("RoomProps laps=none") && c_.log.Has("PlayerProps 2 Ready=true") &&
           b_.log.Has("PlayerProps 2 Ready=true");
  }));
  EXPECT_EQ(c_.log.Starting("RoomProps"),
            (std::vector<std::string>{"RoomProps laps=3,scene=Harbour", "RoomProps laps=none"}));
  for (Peer* peer : {&a_, &b_, &c_}) {
    EXPECT_EQ(peer->client.room()->customProperties(), (PropertyTable{{"scene", std::string("Harbour")}}));
    EXPECT_EQ(peer->client.FindPlayer(2)->customProperties, (PropertyTable{{"Ready", true}}));
  }
}

TEST_F(InRoom, PropertiesSetBeforeJoiningArePublishedOnEntering) {
  Peer& d = bed_.AddPeer("D");
  // Set while D is in no room, so there is nobody to tell yet; joining is what publishes them. D
  // is the fourth to enter, hence actor 4 below.
  d.client.SetLocalPlayerProperties({{"Ready", false}});
  ASSERT_TRUE(d.client.JoinRoom("track-1"));
  ASSERT_TRUE(bed_.StepUntil([&] { return a_.log.Has("PlayerProps 4 Ready=false"); }));
  EXPECT_EQ(a_.client.FindPlayer(4)->customProperties, (PropertyTable{{"Ready", false}}));
  EXPECT_EQ(d.client.localPlayer().customProperties, (PropertyTable{{"Ready", false}}));
}

TEST_F(InRoom, TheHostMovesToTheLowestActorWhenTheHostLeaves) {
  // False means leaving for good, so the player is not kept as inactive. Actors 2 and 3 remain and
  // the lowest, 2, becomes host.
  ASSERT_TRUE(a_.client.LeaveRoom(false));
  ASSERT_TRUE(bed_.StepUntil([&] { return b_.log.Has("HostChanged 2") && c_.log.Has("HostChanged 2"); }));
  EXPECT_TRUE(b_.log.Has("PlayerLeft 1"));
  EXPECT_TRUE(b_.client.isHost());
  EXPECT_TRUE(b_.client.localPlayer().isHost);
  EXPECT_FALSE(c_.client.isHost());
  EXPECT_EQ(c_.client.playerList().size(), 2u);
  // The new host can act as one, and the room carries on.
  ASSERT_TRUE(b_.client.SetRoomOpen(false));
  // Seeing the change on C proves the request was accepted for the room and not just noted on B.
  ASSERT_TRUE(bed_.StepUntil([&] { return !c_.client.room()->isOpen(); }));
}

TEST_F(InRoom, APlayerWhoGoesInactiveStaysOutOfTheListUntilTheyComeBack) {
  // True keeps the place open: the others are told the player left as inactive.
  ASSERT_TRUE(c_.client.LeaveRoom(true));
  ASSERT_TRUE(bed_.StepUntil([&] { return a_.log.Has("PlayerLeft 3 inactive"); }));
  EXPECT_EQ(a_.client.playerList().size(), 2u);
  // The list leaves out inactive players, but FindPlayer still returns them, so callers of
  // FindPlayer have to check isInactive.
  ASSERT_NE(a_.client.FindPlayer(3), nullptr);
  EXPECT_TRUE(a_.client.FindPlayer(3)->isInactive);
  // C must have finished leaving on its own side before it asks to rejoin.
  ASSERT_TRUE(bed_.StepUntil([&] { return c_.log.Has("LeftRoom"); }));
  ASSERT_TRUE(c_.client.RejoinRoom());
  ASSERT_TRUE(bed_.StepUntil([&] { return c_.client.inRoom(); }));
  // The old number comes back; a newcomer would have been given 4.
  EXPECT_EQ(c_.client.localPlayer().actorNumber, 3);
  ASSERT_TRUE(bed_.StepUntil([&] { return a_.client.playerList().size() == 3; }));
}

}  // namespace
}  // namespace network::testing
