// Two game processes meet in a room through a real relay and race each other, as two players would.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/online_game_support.hpp"
#include "platform/network/protocol/enet_transport.hpp"
#include "support/child_process.hpp"

namespace {

using namespace std::chrono_literals;
using test_support::ChildProcess;

using app_test::OnlineGame;
using app_test::SharedRanking;

TEST_F(OnlineGame, TwoPlayersMeetInARoomAndRankEachOther) {
  ASSERT_NO_FATAL_FAILURE(AnnAndBobRace(10, 9));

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

// Each player's profile holds a different dress for the Coupe; each sees the other's car dressed as
// its owner stored it, and its own as it stored it.
TEST_F(OnlineGame, EachPlayerSeesTheOthersCarDressedAsItsOwnerStoredIt) {
  struct Dress {
    std::string nickname;
    nlohmann::json look;   // as the run report gives it, paint left out
    const char* paint;     // the stored colour's text
    float red, green, blue;
  };
  const Dress dresses[] = {
      {"Ann",
       {{"spoiler", 2}, {"bumper", 2}, {"neon", 0}, {"siren", 1}, {"wheel", 1}, {"decals", {3, -1, -1, -1}}},
       "AM3MzD2amZk+ZmZmPwAAgD8=", 0.1f, 0.3f, 0.9f},
      {"Bob",
       {{"spoiler", 0}, {"bumper", 0}, {"neon", 5}, {"siren", -1}, {"wheel", 3}, {"decals", {-1, -1, -1, 6}}},
       "AGZmZj9mZmY/zczMPQAAgD8=", 0.9f, 0.9f, 0.1f},
  };
  for (const Dress& d : dresses) {
    const auto& l = d.look;
    std::ofstream script(dir_ / (d.nickname + ".txt"));
    script << "set int CoupeSelectedSpoiler " << l["spoiler"] << "\nset int CoupeSelectedBumper " << l["bumper"]
           << "\nset int CoupeSelectedNeon " << l["neon"] << "\nset int CoupeSelectedSiren " << l["siren"]
           << "\nset int CoupeSelectedWheel " << l["wheel"] << "\nset int CoupeFrontDecal " << l["decals"][0]
           << "\nset int CoupeRightDecal " << l["decals"][3] << "\nset string CoupeBodyColor \"" << d.paint
           << "\"\nquit\n";
    script.close();
    ChildProcess store({SIDEWAYS_EXE, "--headless", "--profile", (dir_ / (d.nickname + ".db")).string(), "--script",
                        (dir_ / (d.nickname + ".txt")).string()},
                       ChildProcess::Capture::Stderr);
    const std::optional<int> status = store.WaitForExit(30s, [&] { store.DiscardOutput(); });
    ASSERT_TRUE(status && *status == 0) << d.nickname << "'s profile was not stored";
  }

  ASSERT_NO_FATAL_FAILURE(AnnAndBobRace(8, 7));

  for (const std::string me : {"Ann", "Bob"}) {
    const nlohmann::json players = Report(me)["players"];
    ASSERT_EQ(players.size(), 2u) << me << ": " << players.dump();
    for (const nlohmann::json& player : players) {
      const Dress& owner = player["nickname"] == "Ann" ? dresses[0] : dresses[1];
      nlohmann::json look = player["look"];
      const nlohmann::json paint = look["paint"];
      look.erase("paint");
      EXPECT_EQ(look, owner.look) << me << " sees " << owner.nickname << "'s car as " << player["look"].dump();
      // Shown darkened by the paint manager's 0.75: on a copy as the owner sent it, on the owner's car
      // as the race's reload of its statistics painted it.
      const float shade = 0.75f;
      EXPECT_NEAR(paint[0].get<float>(), owner.red * shade, 1e-4f) << me << ", " << owner.nickname;
      EXPECT_NEAR(paint[1].get<float>(), owner.green * shade, 1e-4f) << me << ", " << owner.nickname;
      EXPECT_NEAR(paint[2].get<float>(), owner.blue * shade, 1e-4f) << me << ", " << owner.nickname;
    }
  }
}

// Ann starts a few seconds before the others, so she reaches the finish line first while Bob and Cid
// are still well short of it: her finish ends their races too, and all three rank the same three
// final scores.
TEST_F(OnlineGame, ThreePlayersRaceToTheFirstFinishAndAllRankTheSameThree) {
  constexpr double kRaceTime = 60;   // s: longer than the run, so that no timer ends a race
  constexpr double kHeadStart = 3;   // s of Ann's race before the others set out
  uint16_t port = 0;
  const RelayProcess relay = Relay(0, port);
  ASSERT_NE(port, 0);
  const std::string online = "127.0.0.1:" + std::to_string(port);
  const Child ann = Player("Ann", online, 26, kRaceTime);
  ASSERT_TRUE(WaitForLine(*ann, "Race Started", 15s, {relay.get()}));
  const auto setOut = std::chrono::steady_clock::now() + std::chrono::duration<double>(kHeadStart);
  while (std::chrono::steady_clock::now() < setOut) {
    ann->DiscardOutput();
    relay->DiscardOutput();
    std::this_thread::sleep_for(50ms);
  }
  const Child bob = Player("Bob", online, 24, kRaceTime);
  const Child cid = Player("Cid", online, 24, kRaceTime);
  const auto statuses = WaitForExits({ann.get(), bob.get(), cid.get()}, 60s, {relay.get()});

  nlohmann::json shared;
  double annRaced = 0;
  for (const std::string me : {"Ann", "Bob", "Cid"}) {
    const size_t i = me == "Ann" ? 0 : (me == "Bob" ? 1 : 2);
    ASSERT_TRUE(statuses[i] && WIFEXITED(*statuses[i]) && WEXITSTATUS(*statuses[i]) == 0) << me;
    const nlohmann::json report = Report(me);
    ASSERT_TRUE(report.is_object()) << me;
    EXPECT_EQ(report["race"]["finishedBy"], "finishLine") << me << ": " << report["race"].dump();
    const nlohmann::json ranking = SharedRanking(report);
    ASSERT_EQ(ranking.size(), 3u) << me << ": " << ranking.dump();
    if (shared.is_null()) shared = ranking;
    EXPECT_EQ(ranking, shared) << me;
    const double raced = kRaceTime - report["race"]["currentTimer"].get<double>();
    if (me == "Ann") annRaced = raced;
    std::printf("[ figure ] %s's race ended after %.1f s\n", me.c_str(), raced);
    // Short of where the autopilot reaches the line by itself: Ann's finish ended it.
    if (me != "Ann") {
      EXPECT_LT(raced, annRaced - kHeadStart / 2) << me;
    }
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

// A relay that takes every connection and drops it before the game is in a room (as a lossy link
// can): the run connects three times in all, then ends saying why.
TEST_F(OnlineGame, ALinkLostBeforeARoomIsConnectedAgainTwiceThenTheRunEnds) {
  std::string error;
  const std::unique_ptr<net::TransportHost> relay = net::CreateEnetServer({"127.0.0.1", 0}, 4, error);
  ASSERT_NE(relay, nullptr) << error;
  const Child ann = Player("Ann", "127.0.0.1:" + std::to_string(relay->port()), 30);
  int connections = 0;
  const std::optional<int> status = ann->WaitForExit(20s, [&] {
    ann->DiscardOutput();
    net::TransportEvent event;
    while (relay->Service(event, 0)) {
      if (event.kind != net::TransportEvent::Kind::Connected) continue;
      ++connections;
      relay->DisconnectNow(event.peer);
    }
  });
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status;
  EXPECT_EQ(connections, 3);
  std::vector<std::string> warnings;
  std::string error_line;
  const nlohmann::json report = Report("Ann");
  for (const nlohmann::json& line : report["log"]) {
    const std::string text = line["text"];
    if (text.find("connecting again") != std::string::npos) warnings.push_back(text);
    if (line["level"] == "error" && text.find("Online:") != std::string::npos) error_line = text;
  }
  ASSERT_EQ(warnings.size(), 2u) << report["log"].dump(1);
  EXPECT_NE(warnings[1].find("(3 of 3)"), std::string::npos) << warnings[1];
  EXPECT_NE(error_line.find("cannot reach the relay at 127.0.0.1:"), std::string::npos) << error_line;
  EXPECT_NE(error_line.find("ConnectionLost"), std::string::npos) << error_line;
}

}  // namespace
