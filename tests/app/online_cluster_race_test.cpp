// Two game processes race each other through a relay cluster (a NATS server, a master and two game
// servers as processes): the game finds its room through the master and races on a game server as it
// does on a single relay.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "app/online_game_support.hpp"
#include "support/relay_cluster.hpp"

namespace {

using namespace std::chrono_literals;
using app_test::OnlineGame;

TEST_F(OnlineGame, TwoPlayersRaceEachOtherThroughARelayCluster) {
  test_support::RelayCluster::Options options;
  options.gameServers = 2;
  test_support::RelayCluster cluster(options);
  ASSERT_TRUE(cluster.problem().empty()) << cluster.problem();
  const std::string online = "127.0.0.1:" + std::to_string(cluster.masterPort());
  const Child ann = Player("Ann", online, 10);
  const Child bob = Player("Bob", online, 9);
  const auto statuses = WaitForExits({ann.get(), bob.get()}, 30s, {&cluster.master(), &cluster.game(0), &cluster.game(1)});
  ASSERT_TRUE(statuses[0] && statuses[1]) << ann->Report() << bob->Report();
  EXPECT_EQ(*statuses[0], 0) << ann->Report();
  EXPECT_EQ(*statuses[1], 0) << bob->Report();
  for (const std::string me : {"Ann", "Bob"}) {
    const nlohmann::json report = Report(me);
    ASSERT_TRUE(report.is_object()) << me;
    std::set<std::string> names;
    for (const nlohmann::json& player : report["players"]) names.insert(player["nickname"].get<std::string>());
    EXPECT_EQ(names, (std::set<std::string>{"Ann", "Bob"})) << me << " ranks both, met on one game server";
  }
}

}  // namespace
