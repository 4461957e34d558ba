/*
 * Runs relays and headless games as child processes for the online tests, and waits on them
 * without letting their output pile up. A test starts a relay, passes its port to the players,
 * waits for their exits and then reads the JSON reports they wrote. Profiles and reports live in
 * dir_ under the player's nickname, which ties Player to Report.
 */
#include "app/online_game_support.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "support/relay_child.hpp"

namespace app_test {

using namespace std::chrono_literals;
using test_support::ChildProcess;

// Port 0 lets the system choose, and `listening` receives the port actually bound. On failure it
// is set to 0 and the test carries on, so callers must check it before using it.
OnlineGame::RelayProcess OnlineGame::Relay(uint16_t port, uint16_t& listening) {
  auto relay = std::make_unique<test_support::RelayChild>(port, std::vector<std::string>{}, 5s);
  const std::optional<uint16_t> bound = relay->port();
  EXPECT_TRUE(bound) << "the relay did not start listening";
  listening = bound.value_or(0);
  return relay;
}

OnlineGame::Child OnlineGame::Player(const std::string& nickname, const std::string& online, double seconds,
                                     double raceTime) {
  std::vector<std::string> args{SIDEWAYS_EXE, "--headless", "--profile", (dir_ / (nickname + ".db")).string(),
                                "--online", online, "--room", "Test Room", "--nickname", nickname, "--race", "10",
                                "--autopilot", "--seconds", std::to_string(seconds), "--report",
                                (dir_ / (nickname + ".json")).string()};
  if (raceTime > 0) {
    args.push_back("--race-time");
    args.push_back(std::to_string(raceTime));
  }
  return std::make_unique<ChildProcess>(std::move(args), ChildProcess::Capture::Stderr);
}

// Exceptions are off: a missing or broken file yields a discarded value, for which is_object() is
// false.
nlohmann::json OnlineGame::Report(const std::string& nickname) {
  std::ifstream in(dir_ / (nickname + ".json"));
  return nlohmann::json::parse(in, nullptr, false);
}

void OnlineGame::AnnAndBobRace(double annSeconds, double bobSeconds) {
  uint16_t port = 0;
  const RelayProcess relay = Relay(0, port);
  ASSERT_NE(port, 0);
  const std::string online = "127.0.0.1:" + std::to_string(port);
  const Child ann = Player("Ann", online, annSeconds);
  const Child bob = Player("Bob", online, bobSeconds);
  const auto statuses = WaitForExits({ann.get(), bob.get()}, 30s, {relay.get()});
  ASSERT_TRUE(statuses[0] && statuses[1]);
  EXPECT_EQ(*statuses[0], 0);
  EXPECT_EQ(*statuses[1], 0);
}

std::optional<std::string> OnlineGame::WaitForLine(ChildProcess& child, std::string_view fragment,
                                                   std::chrono::milliseconds timeout,
                                                   const std::vector<ChildProcess*>& others) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    // Short slices let the loop keep draining the other processes while it waits.
    if (auto line = child.WaitForLine(fragment, 20ms)) return line;
    for (ChildProcess* other : others) other->DiscardOutput();
    // The child may have printed the line just before it exited, so its output gets one last look.
    if (child.Poll()) return child.WaitForLine(fragment, 0ms);
  }
  return std::nullopt;
}

std::vector<std::optional<int>> OnlineGame::WaitForExits(const std::vector<ChildProcess*>& children,
                                                         std::chrono::milliseconds timeout,
                                                         const std::vector<ChildProcess*>& others) {
  const auto drain = [&] {
    // Every child is drained, not just the one being waited for, since another could block on a
    // full pipe and never finish.
    for (ChildProcess* child : children) child->DiscardOutput();
    for (ChildProcess* other : others) other->DiscardOutput();
  };
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::vector<std::optional<int>> statuses;
  for (ChildProcess* child : children) {
    // One deadline covers all the children: with 30 s in total, if the first takes 12 s the second
    // has 18 s left. Once time is up the wait is zero, and the results keep the order of
    // `children`.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    statuses.push_back(child->WaitForExit(std::max(left, 0ms), drain));
  }
  return statuses;
}

// Keeps the report's player order, so two rankings are equal only if they list the same players in
// the same sequence.
nlohmann::json SharedRanking(const nlohmann::json& report) {
  nlohmann::json ranking = nlohmann::json::array();
  for (const nlohmann::json& player : report["players"])
    ranking.push_back({player["nickname"], player["place"], player["subTotalPoints"]});
  return ranking;
}

}  // namespace app_test
