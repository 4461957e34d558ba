// Two game processes meet in a room through a real relay and race each other, as two players would.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/online_game_support.hpp"
#include "support/child_process.hpp"

namespace {

using namespace std::chrono_literals;
using test_support::ChildProcess;

using app_test::OnlineGame;

TEST_F(OnlineGame, TwoPlayersMeetInARoomAndRankEachOther) {
  uint16_t port = 0;
  const Child relay = Relay(0, port);
  ASSERT_NE(port, 0);
  const std::string online = "127.0.0.1:" + std::to_string(port);

  const Child ann = Player("Ann", online, 10);
  const Child bob = Player("Bob", online, 9);
  const auto statuses = WaitForExits({ann.get(), bob.get()}, 30s, {relay.get()});
  ASSERT_TRUE(statuses[0] && statuses[1]);
  EXPECT_EQ(*statuses[0], 0);
  EXPECT_EQ(*statuses[1], 0);

  for (const std::string me : {"Ann", "Bob"}) {
    const nlohmann::json report = Report(me);
    ASSERT_TRUE(report.is_object()) << me;
    EXPECT_EQ(report["scene"]["index"], 10) << me;
    // Both cars raced in the same room: each report ranks both players, itself marked local.
    const nlohmann::json& players = report["players"];
    ASSERT_EQ(players.size(), 2u) << me << ": " << players.dump();
    std::set<std::string> names;
    std::set<int> places;
    for (const nlohmann::json& player : players) {
      names.insert(player["nickname"].get<std::string>());
      places.insert(player["place"].get<int>());
      EXPECT_EQ(player["isLocal"].get<bool>(), player["nickname"] == me) << me;
    }
    EXPECT_EQ(names, (std::set<std::string>{"Ann", "Bob"})) << me;
    EXPECT_EQ(places, (std::set<int>{1, 2})) << me;
  }
}

TEST_F(OnlineGame, AnUnreachableRelayEndsTheRunWithStatusOneSayingWhere) {
  // Nothing listens on port 1 of this machine.
  ChildProcess player({SIDEWAYS_EXE, "--headless", "--profile", (dir_ / "p.db").string(), "--online",
                       "127.0.0.1:1", "--seconds", "30"},
                      ChildProcess::Capture::Stderr);
  std::optional<std::string> line = player.WaitForLine("cannot reach the relay at 127.0.0.1:1", 15s);
  EXPECT_TRUE(line);
  const std::optional<int> status = player.WaitForExit(15s, [&] { player.DiscardOutput(); });
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1);
}

}  // namespace
