// Games meet through the lobby, driven by play-test scripts as players would: log in, one creates a
// room on a chosen track, the others find it in the room list and join, everyone gets ready, the
// host starts, and all race on that track and rank each other. Once through a real sideways-relay,
// once through the relay one of the games hosts from its lobby.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sideways_process_support.hpp"
#include "support/child_process.hpp"
#include "support/relay_child.hpp"

namespace {

using namespace std::chrono_literals;
using test_support::ChildProcess;

class LobbyRace : public app_test::SidewaysProcess {
 protected:
  // The script `name` from the play-test folder with its @WORDS@ replaced, written for `nickname`.
  std::string Script(const std::string& name, const std::string& nickname,
                     const std::map<std::string, std::string>& words) {
    std::ifstream in(std::string(SIDEWAYS_PLAY_TEST_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    std::string script = text.str();
    for (const auto& [word, value] : words) {
      for (size_t at = script.find(word); at != std::string::npos; at = script.find(word, at + value.size()))
        script.replace(at, word.size(), value);
    }
    return WriteFile(nickname + ".txt", script);
  }
  // A headless player in the lobby scene playing `script`.
  ChildProcess Player(const std::string& nickname, const std::string& script) {
    return ChildProcess({SIDEWAYS_EXE, "--headless", "--profile", (dir_ / (nickname + ".db")).string(), "--race",
                         "3", "--autopilot", "--script", script, "--seconds", "90", "--report",
                         (dir_ / (nickname + ".json")).string()},
                        ChildProcess::Capture::Stderr);
  }
  nlohmann::json Report(const std::string& nickname) {
    std::ifstream in(dir_ / (nickname + ".json"));
    return nlohmann::json::parse(in, nullptr, false);
  }
  // Runs the players to their end; every one must pass its script and race on Canyon (12).
  void Finish(std::vector<std::pair<std::string, ChildProcess*>> players, ChildProcess* relay) {
    const auto drain = [&] {
      if (relay) relay->DiscardOutput();
      for (auto& [name, player] : players) player->Pump();
    };
    for (auto& [name, player] : players) {
      const std::optional<int> status = player->WaitForExit(60s, drain);
      ASSERT_TRUE(status) << name << " did not finish:\n" << player->Transcript();
      EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << name << ":\n" << player->Transcript();
      const nlohmann::json report = Report(name);
      ASSERT_TRUE(report.is_object()) << name;
      EXPECT_EQ(report["scene"]["index"], 12) << name;
    }
  }
};

TEST_F(LobbyRace, ThreePlayersMeetInTheLobbyOfARelayAndRaceTheHostsTrack) {
  test_support::RelayChild relay(0, {}, 5s);
  ASSERT_TRUE(relay.started());
  const std::optional<uint16_t> port = relay.port();
  ASSERT_TRUE(port);
  const std::string address = "127.0.0.1:" + std::to_string(*port);

  const std::map<std::string, std::string> words = {
      {"@RELAY@", address}, {"@PORT@", "0"}, {"@LOGIN@", "Login Button"}, {"@PLAYERS@", "3"},
      {"@CID@", "wait up to 20 for active \"Lobby/Safe Area/Player List Panel/Player List/Player: Cid\""}};
  ChildProcess ann = Player("Ann", Script("lobby_host.txt", "Ann", words));
  ChildProcess bob = Player("Bob", Script("lobby_guest.txt", "Bob", {{"@NICK@", "Bob"}, {"@RELAY@", address},
                                                                    {"@PLAYERS@", "3"}}));
  ChildProcess cid = Player("Cid", Script("lobby_guest.txt", "Cid", {{"@NICK@", "Cid"}, {"@RELAY@", address},
                                                                    {"@PLAYERS@", "3"}}));
  Finish({{"Bob", &bob}, {"Cid", &cid}, {"Ann", &ann}}, &relay);
}

TEST_F(LobbyRace, OneGameHostsTheRelayFromItsLobbyAndAnotherJoinsItByAddress) {
  // Port 0: the system picks a free one, and the host's log says which, as its lobby shows it.
  ChildProcess ann = Player("Ann", Script("lobby_host.txt", "Ann",
                                          {{"@RELAY@", "not used"}, {"@PORT@", "0"}, {"@LOGIN@", "Host Button"},
                                           {"@PLAYERS@", "2"}, {"@CID@", ""}}));
  const std::string hosting = "Network: hosting a relay on port ";
  const std::optional<std::string> line = ann.WaitForLine(hosting, 15s);
  ASSERT_TRUE(line) << ann.Transcript();
  const std::string port = line->substr(line->find(hosting) + hosting.size());
  ChildProcess bob = Player("Bob", Script("lobby_guest.txt", "Bob", {{"@NICK@", "Bob"},
                                                                    {"@RELAY@", "127.0.0.1:" + port},
                                                                    {"@PLAYERS@", "2"}}));
  Finish({{"Bob", &bob}, {"Ann", &ann}}, nullptr);
}

}  // namespace
