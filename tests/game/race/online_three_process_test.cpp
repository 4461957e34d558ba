// The online race as it is played: the real relay and three player processes on loopback, each
// with its own engine racing on the test track with the autopilot and the race HUD. Every player
// registers all three scorers once, finds them ranked by sub-total points in every frame, and sees the
// others' streamed points (race_client_helper.cpp). Each one's HUD lists three live rows in its own
// manager's ranking with its own row green, and three final rows in that ranking at the finish, when
// the live list hides; once everyone has finished Third leaves for good, and the others' live lists
// stay hidden.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.hpp"
#include "support/relay_child.hpp"

namespace {

using test_support::ChildProcess;
using std::chrono::seconds;

std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, at);) parts.push_back(part);
  return parts;
}

// A HUD line's key=value fields (race_hud_readout.hpp).
std::map<std::string, std::string> Fields(const std::string& line) {
  std::map<std::string, std::string> fields;
  for (const std::string& field : Split(line, ' ')) {
    const size_t at = field.find('=');
    if (at != std::string::npos) fields[field.substr(0, at)] = field.substr(at + 1);
  }
  return fields;
}

// The nicknames of a `shown` list of rows ("Host:120,Second:80"), top to bottom.
std::vector<std::string> ShownNames(const std::string& shown) {
  std::vector<std::string> names;
  for (const std::string& row : Split(shown, ',')) names.push_back(row.substr(0, row.rfind(':')));
  return names;
}

// What one player's HUD showed, in the order printed.
struct HudLines {
  std::vector<std::map<std::string, std::string>> racing;  // live rows up to and at the finish
  std::map<std::string, std::string> final;
  std::vector<std::map<std::string, std::string>> after;  // live rows once someone has left
};

HudLines ReadHud(const ChildProcess& process) {
  HudLines hud;
  bool finished = false;
  for (const std::string& line : process.lines()) {
    if (line.starts_with("hud final ")) {
      hud.final = Fields(line);
      finished = true;
    } else if (line.starts_with("hud live ")) {
      (finished ? hud.after : hud.racing).push_back(Fields(line));
    }
  }
  return hud;
}

std::unique_ptr<ChildProcess> Player(const std::string& port, const std::string& name, const char* role) {
  return std::make_unique<ChildProcess>(
      std::vector<std::string>{SIDEWAYS_RACE_CLIENT_HELPER, "--port", port, "--nickname", name, "--role",
                               role, "--players", "3"},
      ChildProcess::Capture::Stdout);
}

TEST(OnlineRaceProcesses, EveryPlayerRegistersRanksAndSeesTheOthers) {
  test_support::RelayChild relay(0, {"--bind", "127.0.0.1"}, seconds(10));
  ASSERT_TRUE(relay.started());
  const std::optional<uint16_t> listening = relay.port();
  ASSERT_TRUE(listening.has_value()) << "the relay never said which port it listens on";
  const std::string port = std::to_string(*listening);

  std::vector<std::unique_ptr<ChildProcess>> players;
  players.push_back(Player(port, "Host", "host"));
  ASSERT_TRUE(players[0]->WaitForLine("joined room=race-room actor=1", seconds(10))) << players[0]->Transcript();
  players.push_back(Player(port, "Second", "guest"));
  players.push_back(Player(port, "Third", "leaver"));
  const std::vector<std::string> nicknames{"Host", "Second", "Third"};

  for (size_t i = 0; i < players.size(); ++i) {
    SCOPED_TRACE(i);
    ChildProcess& player = *players[i];
    const std::optional<int> exit = player.WaitForExit(seconds(60));
    ASSERT_TRUE(exit.has_value()) << player.Transcript();
    EXPECT_EQ(*exit, 0) << player.Transcript();
    size_t seen = 0;
    for (const std::string& line : player.lines()) seen += line.starts_with("sees view=") ? 1 : 0;
    EXPECT_EQ(seen, 2u) << player.Transcript();

    const HudLines hud = ReadHud(player);
    // A few times in the race and once at its end.
    EXPECT_GE(hud.racing.size(), 2u) << player.Transcript();
    for (const auto& live : hud.racing) {
      EXPECT_EQ(live.at("rows"), "3") << player.Transcript();
      EXPECT_EQ(ShownNames(live.at("shown")), Split(live.at("ranked"), ',')) << player.Transcript();
      EXPECT_EQ(live.at("green"), nicknames[i]) << player.Transcript();
      EXPECT_EQ(live.at("red"), "") << player.Transcript();
    }
    // The last live line is printed at the finish, when only the final rows show.
    EXPECT_EQ(hud.racing.back().at("listed"), "off") << player.Transcript();
    ASSERT_FALSE(hud.racing.empty());
    ASSERT_FALSE(hud.final.empty()) << player.Transcript();
    EXPECT_EQ(hud.final.at("rows"), "3") << player.Transcript();
    const std::vector<std::string> finalNames = ShownNames(hud.final.at("shown"));
    EXPECT_EQ(finalNames, Split(hud.racing.back().at("ranked"), ',')) << player.Transcript();
    EXPECT_EQ(std::set<std::string>(finalNames.begin(), finalNames.end()),
              std::set<std::string>(nicknames.begin(), nicknames.end()))
        << player.Transcript();

    if (nicknames[i] == "Third") {
      EXPECT_TRUE(hud.after.empty()) << player.Transcript();
      continue;
    }
    ASSERT_EQ(hud.after.size(), 1u) << "Third's car never went\n" << player.Transcript();
    EXPECT_EQ(hud.after[0].at("listed"), "off") << player.Transcript();
  }
}

}  // namespace
