// The lobby's room list: what a member sees on joining and every change after.
#include <gtest/gtest.h>

#include "server/relay_harness_support.hpp"

namespace relay::testing {
namespace {

// The room list as a member has assembled it from every update so far.
std::map<std::string, net::RoomListEntry> ListSeenBy(const TestClient& member) {
  // Replays the member's whole history on each call, so the result does not depend on earlier
  // calls. An entry overwrites the previous one of that name: track-1 with 1 player, then track-1
  // with 2, leaves one entry with 2.
  std::map<std::string, net::RoomListEntry> list;
  for (const net::RoomListUpdate& update : member.All<net::RoomListUpdate>()) {
    if (update.replace) list.clear();
    for (const net::RoomListEntry& entry : update.rooms) {
      if (entry.removed) {
        list.erase(entry.name);
      } else {
        list[entry.name] = entry;
      }
    }
  }
  return list;
}

// The three clients are welcomed while the fixture is constructed, and SetUp then puts only the
// watcher in the lobby. The host and guest stay outside, free to create and join rooms.
class LobbyList : public ::testing::Test {
 protected:
  void SetUp() override {
    watcher_.connection.Send(net::JoinLobby{});
    // Waiting for the first answer means each test starts with exactly one update in the watcher's
    // history.
    ASSERT_TRUE(harness_.PumpUntil([&] { return watcher_.Count<net::RoomListUpdate>() == 1; }));
  }

  // Pumps until the watcher's assembled list satisfies `check`.
  bool WatcherSees(const std::function<bool(const std::map<std::string, net::RoomListEntry>&)>& check) {
    // The check also runs before the first pass, on whatever list there is by then, so it must
    // cope with a room that is not listed yet.
    return harness_.PumpUntil([&] { return check(ListSeenBy(watcher_)); });
  }

  // Must stay above the clients: members are initialised in order of declaration, and each
  // reference comes from a call on the harness.
  RelayHarness harness_;
  TestClient& watcher_ = harness_.AddClient("watcher");
  TestClient& host_ = harness_.AddClient("host");
  TestClient& guest_ = harness_.AddClient("guest");
};

TEST_F(LobbyList, JoiningAnswersWithTheWholeList) {
  EXPECT_TRUE(watcher_.Last<net::RoomListUpdate>().replace);
  EXPECT_TRUE(watcher_.Last<net::RoomListUpdate>().rooms.empty());
  harness_.Gather("track-1", {}, host_, {});
  // The room exists before this client joins the lobby, so the very first answer has to contain
  // it.
  TestClient& late = harness_.AddClient("late");
  late.connection.Send(net::JoinLobby{});
  ASSERT_TRUE(harness_.PumpUntil([&] { return late.Count<net::RoomListUpdate>() == 1; }));
  EXPECT_TRUE(late.Last<net::RoomListUpdate>().replace);
  ASSERT_EQ(late.Last<net::RoomListUpdate>().rooms.size(), 1u);
  EXPECT_EQ(late.Last<net::RoomListUpdate>().rooms[0].name, "track-1");
}

TEST_F(LobbyList, FollowsCountsStateListedPropertiesAndRemoval) {
  net::RoomOptions options;
  options.maxPlayers = 4;
  options.properties = {{"track", int32_t{2}}, {"secret", std::string("x")}};
  // Only the track is named for the lobby. The secret belongs to the room but must not appear in
  // the list.
  options.lobbyProperties = {"track"};
  harness_.Gather("track-1", options, host_, {});
  ASSERT_TRUE(WatcherSees([](const auto& list) { return list.contains("track-1"); }));
  const net::RoomListEntry first = ListSeenBy(watcher_).at("track-1");
  EXPECT_EQ(first.playerCount, 1);
  EXPECT_EQ(first.maxPlayers, 4);
  EXPECT_TRUE(first.open);
  EXPECT_EQ(first.properties, (net::PropertyTable{{"track", int32_t{2}}})) << "only listed properties";

  guest_.connection.Send(net::JoinRoom{"track-1"});
  // The lookup with at() throws if the room is missing, so it relies on the earlier wait that saw
  // track-1 listed.
  ASSERT_TRUE(WatcherSees([](const auto& list) { return list.at("track-1").playerCount == 2; }));

  // Both values change, but the comparison covers the whole table, so a leaked secret would keep
  // the condition from holding.
  host_.connection.Send(net::SetRoomProperties{{{"track", int32_t{5}}, {"secret", std::string("y")}}});
  ASSERT_TRUE(WatcherSees([](const auto& list) {
    return list.at("track-1").properties == net::PropertyTable{{"track", int32_t{5}}};
  }));

  // The first flag is open and the second visible: the room stays listed but is shown as closed.
  host_.connection.Send(net::SetRoomState{false, true});
  ASSERT_TRUE(WatcherSees([](const auto& list) { return !list.at("track-1").open; }));

  host_.connection.Send(net::LeaveRoom{});
  guest_.connection.Send(net::LeaveRoom{});
  ASSERT_TRUE(WatcherSees([](const auto& list) { return list.empty(); }));
  // The removal comes as an entry marked removed, not as a fresh, empty list that replaces the old
  // one.
  EXPECT_TRUE(watcher_.All<net::RoomListUpdate>().back().rooms.back().removed);
}

TEST_F(LobbyList, HiddenRoomsStayOutAndHidingOneRemovesIt) {
  net::RoomOptions hidden;
  hidden.visible = false;
  // Created before the public room, so by the time that one shows up, the relay has had its chance
  // to list this one too.
  harness_.Gather("secret", hidden, guest_, {});
  harness_.Gather("public", {}, host_, {});
  ASSERT_TRUE(WatcherSees([](const auto& list) { return list.contains("public"); }));
  EXPECT_FALSE(ListSeenBy(watcher_).contains("secret"));

  // The host is still inside and the room stays open. Losing visibility alone takes it off the
  // list.
  host_.connection.Send(net::SetRoomState{true, false});
  ASSERT_TRUE(WatcherSees([](const auto& list) { return list.empty(); }));
}

TEST_F(LobbyList, JoiningARoomLeavesTheLobbyAndLeftMembersHearNoMore) {
  watcher_.connection.Send(net::CreateRoom{"mine", {}});
  ASSERT_TRUE(harness_.PumpUntil([&] { return watcher_.connection.inRoom(); }));
  // Taken once the watcher is in its room, as the baseline for the updates it must no longer
  // receive.
  const size_t updates = watcher_.Count<net::RoomListUpdate>();
  guest_.connection.Send(net::JoinLobby{});
  ASSERT_TRUE(harness_.PumpUntil([&] { return guest_.Count<net::RoomListUpdate>() == 1; }));
  guest_.connection.Send(net::LeaveLobby{});
  harness_.Gather("other", {}, host_, {});
  // Unchanged counts prove little if nothing was listed. Waiting until the probe sees the new room
  // shows that there was something to report.
  TestClient& probe = harness_.AddClient("probe");
  probe.connection.Send(net::JoinLobby{});
  ASSERT_TRUE(harness_.PumpUntil([&] { return ListSeenBy(probe).contains("other"); }));
  EXPECT_EQ(watcher_.Count<net::RoomListUpdate>(), updates);
  EXPECT_EQ(guest_.Count<net::RoomListUpdate>(), 1u);

  // The watcher is still in its own room, so the lobby turns it away.
  watcher_.connection.Send(net::JoinLobby{});
  EXPECT_TRUE(harness_.PumpUntil([&] { return watcher_.Count<net::OperationFailed>() == 1; }));
  EXPECT_EQ(watcher_.Last<net::OperationFailed>().code, net::ErrorCode::AlreadyInRoom);
}

TEST(Lobby, IsBoundedInMembers) {
  RelayConfig config = TestConfig();
  config.maxLobbyMembers = 1;
  RelayHarness harness(config);
  TestClient& first = harness.AddClient("first");
  TestClient& second = harness.AddClient("second");
  first.connection.Send(net::JoinLobby{});
  second.connection.Send(net::JoinLobby{});
  // The refusal of the second client ends the wait. The first one, which asked earlier, holds the
  // only place and has had its list.
  ASSERT_TRUE(harness.PumpUntil([&] { return second.Count<net::OperationFailed>() == 1; }));
  EXPECT_EQ(second.Last<net::OperationFailed>().code, net::ErrorCode::LobbyFull);
  EXPECT_EQ(first.Count<net::RoomListUpdate>(), 1u);
}

}  // namespace
}  // namespace relay::testing
