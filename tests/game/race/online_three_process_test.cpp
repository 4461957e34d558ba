// The online race as it is played: the real relay and three player processes on loopback, each
// with its own engine racing on the test track with the autopilot. Every player registers all three
// scorers once, finds them ranked by sub-total points in every frame, and sees the others' streamed
// points (race_client_helper.cpp).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/network/client/child_process_support.hpp"

namespace {

using network::testing::ChildProcess;
using std::chrono::seconds;

std::string Dump(const ChildProcess& process) {
  std::string text;
  for (const std::string& line : process.lines()) text += "  " + line + "\n";
  return text;
}

std::unique_ptr<ChildProcess> Player(const std::string& port, const std::string& name, const char* role) {
  return std::make_unique<ChildProcess>(
      std::vector<std::string>{SIDEWAYS_RACE_CLIENT_HELPER, "--port", port, "--nickname", name, "--role",
                               role, "--players", "3"},
      ChildProcess::Capture::Stdout);
}

TEST(OnlineRaceProcesses, EveryPlayerRegistersRanksAndSeesTheOthers) {
  ChildProcess relay({SIDEWAYS_RELAY_EXE, "--bind", "127.0.0.1", "--port", "0"},
                     ChildProcess::Capture::Stderr);
  ASSERT_TRUE(relay.started());
  const std::optional<std::string> listening = relay.WaitForLine("event=listening", seconds(10));
  ASSERT_TRUE(listening.has_value());
  const size_t at = listening->find("port=");
  ASSERT_NE(at, std::string::npos) << *listening;
  const std::string port = std::to_string(std::stoi(listening->substr(at + 5)));

  std::vector<std::unique_ptr<ChildProcess>> players;
  players.push_back(Player(port, "Host", "host"));
  ASSERT_TRUE(players[0]->WaitForLine("joined room=race-room actor=1", seconds(10))) << Dump(*players[0]);
  players.push_back(Player(port, "Second", "guest"));
  players.push_back(Player(port, "Third", "guest"));

  for (size_t i = 0; i < players.size(); ++i) {
    SCOPED_TRACE(i);
    ChildProcess& player = *players[i];
    const std::optional<int> exit = player.WaitForExit(seconds(60));
    ASSERT_TRUE(exit.has_value()) << Dump(player);
    EXPECT_EQ(*exit, 0) << Dump(player);
    size_t seen = 0;
    for (const std::string& line : player.lines()) seen += line.starts_with("sees view=") ? 1 : 0;
    EXPECT_EQ(seen, 2u) << Dump(player);
  }
}

}  // namespace
