// The master's room directory: placement by load, rooms found on any server, and a silent or restarted
// server's rooms gone from the list.
#include "server/cluster/room_directory.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace cluster {
namespace {

// The limits stay fixed at 10 rooms and 100 clients, so a test varies only the player count: 100
// players makes a server full and 99 leaves one place. A new incarnation under the same id stands
// for a restarted server.
GameServerLoad Load(const std::string& id, uint32_t players, uint64_t incarnation = 1) {
  return {.serverId = id, .address = "127.0.0.1", .port = 6000, .incarnation = incarnation, .rooms = 0,
          .players = players, .maxRooms = 10, .maxClients = 100, .cpuPercent = 0};
}

net::RoomListEntry Entry(const std::string& name, uint8_t players, uint8_t max = 4) {
  return {.name = name, .open = true, .visible = true, .removed = false, .playerCount = players, .maxPlayers = max};
}

// Sorted, so a test can compare the names without depending on the order in which the directory
// gives up its rooms.
std::vector<std::string> Removed(const std::vector<net::RoomListEntry>& changed) {
  std::vector<std::string> names;
  for (const auto& entry : changed) if (entry.removed) names.push_back(entry.name);
  std::sort(names.begin(), names.end());
  return names;
}

class RoomDirectoryTest : public ::testing::Test {
 protected:
  // Changes are appended to the shared list, so a test clears it before the step it wants to look
  // at. The run has to match the incarnation in the server's latest load report, or the directory
  // ignores the rooms.
  void Report(const std::string& id, std::vector<net::RoomListEntry> rooms, bool replace = false, uint64_t run = 1) {
    GameServerRooms update{id, run, replace, std::move(rooms)};
    directory.HeardRooms(update, changed);
  }
  RoomDirectory directory{1000, 5000};
  std::vector<net::RoomListEntry> changed;
};

TEST_F(RoomDirectoryTest, NewRoomsGoToTheLeastLoadedServerCountingPlacementsNotYetReported) {
  EXPECT_EQ(directory.LeastLoaded(), nullptr);
  EXPECT_TRUE(directory.HeardLoad(Load("a", 3), 0, changed)) << "a new server is asked for its rooms";
  EXPECT_TRUE(directory.HeardLoad(Load("b", 0), 0, changed));
  EXPECT_FALSE(directory.HeardLoad(Load("b", 0), 100, changed));
  ASSERT_EQ(directory.LeastLoaded()->load.serverId, "b");
  // Server b reported 0 players against a's 3, yet one placed room is enough to make a the next
  // choice. Without that weight, a burst of new rooms would all land on b before its next report.
  directory.Place("r1", "b", 100);
  EXPECT_EQ(directory.LeastLoaded()->load.serverId, "a") << "b's new room will fill up";
  EXPECT_EQ(directory.Find("r1")->server->load.serverId, "b");
  EXPECT_EQ(directory.Find("r1")->entry, nullptr) << "placed, not reported yet";

  GameServerLoad full = Load("a", 100);
  directory.HeardLoad(full, 200, changed);
  // Here a is at 100 of 100 and b at 99 of 100, so b is chosen although nearly full and with r1
  // still unreported.
  directory.HeardLoad(Load("b", 99), 200, changed);
  EXPECT_EQ(directory.LeastLoaded()->load.serverId, "b") << "a full server takes no room";
}

TEST_F(RoomDirectoryTest, JoinRandomLooksAtEveryServerFullestFirst) {
  directory.HeardLoad(Load("a", 0), 0, changed);
  directory.HeardLoad(Load("b", 0), 0, changed);
  Report("a", {Entry("one", 1), Entry("full", 4)});
  Report("b", {Entry("two", 3)});
  // No load report ever comes from c, so this room must stay hidden. It has as many players as
  // "two" and would compete with it if it were counted.
  Report("c", {Entry("unknown-server", 3)});
  // Of the rooms on known servers, "full" is skipped at 4 of 4 and "two" with 3 players beats
  // "one" with 1, although they are on different servers.
  const auto found = directory.FindRandom({});
  ASSERT_TRUE(found);
  EXPECT_EQ(found->entry->name, "two");
  EXPECT_EQ(found->server->load.serverId, "b");
  EXPECT_FALSE(directory.Find("unknown-server")) << "rooms wait for their server's load report";
}

TEST_F(RoomDirectoryTest, ASilentServerAndARestartedServerLoseTheirRooms) {
  directory.HeardLoad(Load("a", 0), 0, changed);
  directory.HeardLoad(Load("b", 0), 0, changed);
  Report("a", {Entry("a1", 1), Entry("a2", 2)});
  Report("b", {Entry("b1", 1)});
  changed.clear();

  // At the expiry check b was heard 100 ms ago and stays. The last word from a was at 0, exactly
  // the 1000 ms limit, which already counts as silent.
  directory.HeardLoad(Load("b", 0), 900, changed);
  std::vector<std::string> dropped;
  directory.Expire(1000, changed, dropped);
  EXPECT_EQ(dropped, std::vector<std::string>{"a"});
  EXPECT_EQ(Removed(changed), (std::vector<std::string>{"a1", "a2"}));
  EXPECT_FALSE(directory.Find("a1"));
  EXPECT_TRUE(directory.Find("b1"));

  changed.clear();
  // The higher incarnation means b1 belonged to a run that has ended, so it is dropped at once,
  // without waiting for b to fall silent.
  EXPECT_TRUE(directory.HeardLoad(Load("b", 0, /*incarnation=*/2), 1100, changed)) << "a restart is asked again";
  EXPECT_EQ(Removed(changed), std::vector<std::string>{"b1"});
  Report("b", {Entry("b9", 1)}, true, 1);
  EXPECT_FALSE(directory.Find("b9")) << "a report of the previous run is ignored";
}

TEST_F(RoomDirectoryTest, AReplacingReportForgetsRoomsTheServerNoLongerHas) {
  directory.HeardLoad(Load("a", 0), 0, changed);
  Report("a", {Entry("old", 1)});
  changed.clear();
  // A replacing report is the server's whole list: "old" is missing from it, so it is forgotten
  // and announced as removed. A plain report only adds, updates or removes the rooms it names.
  Report("a", {Entry("new", 1)}, true);
  EXPECT_FALSE(directory.Find("old"));
  EXPECT_TRUE(directory.Find("new"));
  EXPECT_EQ(Removed(changed), std::vector<std::string>{"old"});
  Report("a", {{.name = "new", .removed = true}});
  EXPECT_FALSE(directory.Find("new"));
  EXPECT_EQ(directory.roomCount(), 0u);
}

}  // namespace
}  // namespace cluster
