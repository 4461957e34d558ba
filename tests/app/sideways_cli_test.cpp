// Runs the built game as a script would: flags in, exit status and a JSON report out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sideways_process_support.hpp"

namespace {

using app_test::ChildRun;
using SidewaysCli = app_test::SidewaysProcess;

TEST_F(SidewaysCli, AutopilotRaceReportsItsSceneScoreAndProfileOnStdout) {
  const ChildRun run = Sideways({"--race", "10", "--car", "0", "--autopilot", "--nickname", "Kim", "--seconds", "20", "--report", "-"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json report = nlohmann::json::parse(run.out);  // stdout is the report alone
  EXPECT_EQ(report["scene"]["index"], 10);
  EXPECT_EQ(report["scene"]["name"], "TestTrack");
  const auto& race = report["race"];
  const std::string finishedBy = race["finishedBy"];
  EXPECT_EQ(finishedBy == "none", !race["finished"].get<bool>()) << finishedBy;
  EXPECT_TRUE(finishedBy == "none" || finishedBy == "timer" || finishedBy == "finishLine" ||
              finishedBy == "stabilityAid");
  // The autopilot drifts, so the race scores.
  EXPECT_GT(race["totalDriftPoints"].get<double>() + race["currentDriftPoints"].get<double>(), 0);
  EXPECT_GT(race["totalDriftDistance"].get<double>(), 0);
  for (const char* field : {"totalDriftCoins", "currentDriftCoins", "coinsPaid", "currentTimer"})
    EXPECT_TRUE(race.contains(field)) << field;
  for (const char* when : {"before", "after"}) {
    EXPECT_TRUE(report["profile"][when]["Currency"].is_number_integer()) << when;
    EXPECT_TRUE(report["profile"][when]["Diamond"].is_number_integer()) << when;
  }
  EXPECT_GE(report["profile"]["after"]["Currency"].get<int>() - report["profile"]["before"]["Currency"].get<int>(),
            race["coinsPaid"].get<int>());
  EXPECT_TRUE(report["players"].is_array() && report["players"].empty());  // offline
  EXPECT_GT(report["game"]["frames"].get<int>(), 1000);
  EXPECT_NEAR(report["game"]["time"].get<double>(), 20, 0.5);
  bool started = false;
  for (const auto& line : report["log"]) started = started || line["text"] == "Race Started";
  EXPECT_TRUE(started);
}

TEST_F(SidewaysCli, ReportGoesToAFileAndTheSummaryStaysOnStdout) {
  const std::string path = (dir_ / "report.json").string();
  const ChildRun run = Sideways({"--race", "10", "--seconds", "1", "--report", path});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Sideways: scene 10"), std::string::npos) << run.out;
  std::ifstream in(path);
  const nlohmann::json report = nlohmann::json::parse(in);
  EXPECT_EQ(report["scene"]["index"], 10);
  EXPECT_EQ(report["race"]["finishedBy"], "none");
}

TEST_F(SidewaysCli, DeveloperCarRacesWithoutBeingStoredAsOwnedOrSelected) {
  const ChildRun raced = Sideways({"--race", "10", "--car", "1", "--script",
                                   WriteFile("race.txt", "set int SelectedPlayerCarIndex 2\nwait 1\ndump\n")});
  ASSERT_EQ(raced.status, 0) << raced.err;
  EXPECT_NE(raced.out.find("\n  Drifter  ["), std::string::npos) << raced.out;  // car 1 of the catalogue
  // The profile's own choice survives the run, and the race raced car 2 once the flag is gone.
  const ChildRun after = Sideways({"--race", "10", "--script",
                                   WriteFile("check.txt", "expect int SelectedPlayerCarIndex = 2\nwait 1\ndump\n")});
  EXPECT_EQ(after.status, 0) << after.err;
  EXPECT_NE(after.out.find("\n  GT  ["), std::string::npos) << after.out;
  EXPECT_NE(Sideways({"--help"}).out.find("stored neither as owned nor as the selected car"), std::string::npos);
}

// Three rivals for this run: the report ranks four players, the local one among them, and the
// profile's own choice (none) is left as it is.
TEST_F(SidewaysCli, RivalsForARunAreRankedWithThePlayerInTheReport) {
  const ChildRun run = Sideways({"--headless", "--race", "11", "--rivals", "3", "--autopilot", "--seconds", "120", "--report", "-"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json report = nlohmann::json::parse(run.out);
  const auto& players = report["players"];
  ASSERT_EQ(players.size(), 4u) << players;
  int locals = 0;
  for (size_t i = 0; i < players.size(); ++i) {
    EXPECT_EQ(players[i]["place"], i + 1);
    EXPECT_EQ(players[i]["isRival"].get<bool>(), !players[i]["isLocal"].get<bool>());
    if (i > 0) {
      EXPECT_GE(players[i - 1]["subTotalPoints"].get<double>(), players[i]["subTotalPoints"].get<double>());
    }
    locals += players[i]["isLocal"].get<bool>();
  }
  EXPECT_EQ(locals, 1);
  EXPECT_TRUE(report["race"]["finished"].get<bool>());
  // The next race, without the flag, is the player's alone.
  const ChildRun after = Sideways({"--headless", "--race", "11", "--seconds", "3", "--report", "-"});
  ASSERT_EQ(after.status, 0) << after.err;
  EXPECT_TRUE(nlohmann::json::parse(after.out)["players"].empty()) << after.out;
}

TEST_F(SidewaysCli, ReportAfterAQuitDescribesTheRaceThatWasPlayedAndSaysWhich) {
  // The quit goes back to the menu, where no race runs.
  const std::string script = WriteFile("quit.txt",
                                       "load 10\nautopilot on\nwait 8\n"
                                       "click \"Pause Button\"\nclick \"Race HUD/Safe Area/Options Panel/Quit Button\"\nwait 3\n");
  const ChildRun run = Sideways({"--script", script, "--report", "-"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json report = nlohmann::json::parse(run.out);
  EXPECT_NE(report["scene"]["index"], 10);  // where the run ended
  const auto& race = report["race"];
  EXPECT_EQ(race["scene"]["index"], 10) << race;
  EXPECT_EQ(race["end"], "left");
  EXPECT_FALSE(race["finished"].get<bool>());
  // As it stood when it was left, 8 s in.
  EXPECT_LT(race["currentTimer"].get<double>(), 94);
  const ChildRun summary = Sideways({"--script", script});
  EXPECT_NE(summary.out.find("Race in scene 10 \"TestTrack\": left;"), std::string::npos) << summary.out;
}

// A headless run repeats itself: one command line, run twice from a fresh profile, writes the same
// report to the byte. The report holds nothing the seed's random numbers decide (which sound plays and
// at what pitch, the music's order, the HUD's shakes), so another seed writes it alike too; the
// engine's seed test shows what the seed changes.
TEST_F(SidewaysCli, TheSameRaceTwiceFromAFreshProfileGivesByteIdenticalReports) {
  const std::vector<std::string> args{"--race", "10", "--car", "0", "--autopilot", "--seed", "7", "--seconds", "30",
                                      "--report", "-"};
  const ChildRun first = Sideways(args);
  ASSERT_EQ(first.status, 0) << first.err;
  for (const char* file : {"profile.db", "profile.db-wal", "profile.db-shm"}) std::filesystem::remove(dir_ / file);
  const ChildRun second = Sideways(args);
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_GT(nlohmann::json::parse(first.out)["race"]["totalDriftDistance"].get<double>(), 0) << "the car drove";
  EXPECT_TRUE(first.out == second.out) << "the second run's report differs:\n" << second.out;
}

struct BadFlag {
  std::vector<std::string> args;
  const char* named;  // what the message must name
};

// A bad value is quoted at most to its first 64 characters.
const std::string kLongRoomQuotedText = "'" + std::string(64, 'r') + "...' is longer than 24 characters";
const char* const kLongRoomQuoted = kLongRoomQuotedText.c_str();

TEST_F(SidewaysCli, BadFlagsExitWithStatusTwoNamingTheFlagAndValue) {
  const BadFlag cases[] = {
      {{"--race", "99"}, "--race"},      {{"--race", "99"}, "10 (TestTrack)"}, {{"--race", "x"}, "'x'"},
      {{"--race", "-1"}, "--race"},      {{"--car", "99"}, "--car"},           {{"--car", "1.5"}, "'1.5'"},
      {{"--nickname", ""}, "--nickname"}, {{"--report", ""}, "--report"},      {{"--seed"}, "--seed"},
      {{"--bogus"}, "--bogus"},          {{"--report"}, "'--seconds'"},      {{"--online", "example"}, "--online"},
      {{"--online", "host:0"}, "'host:0'"}, {{"--online", ":7777"}, "--online"}, {{"--room", "Drift"}, "--room"},
      {{"--screenshot-at", "2"}, "--screenshot-at"}, {{"--online", "host:7777", "--offline"}, "--offline"},
      {{"--window", "800"}, "'800'"},    {{"--window", "10x10"}, "--window"},  {{"--countdown", "maybe"}, "'maybe'"},
      {{"--rivals", "8"}, "--rivals takes a number of rivals from 0 to 7, not '8'"}, {{"--rivals", "-1"}, "'-1'"},
      {{"--rivals", "two"}, "'two'"},    {{"--rivals", "3", "--online", "host:7777"}, "--rivals"},
      // A lone 0xFF byte.
      {{"--nickname", "Kim\377", "--online", "127.0.0.1:1"}, "'Kim' is not UTF-8 text"},
      // The names the relay takes: a right-to-left override (U+202E), or too long, quoted in part.
      {{"--nickname", "Kim\342\200\256", "--online", "127.0.0.1:1"},
       "--nickname takes a name of 1 to 16 characters with no control or direction-changing characters"},
      {{"--nickname", "SeventeenLetters1", "--online", "127.0.0.1:1"}, "is longer than 16 characters"},
      {{"--room", std::string(200, 'r'), "--online", "127.0.0.1:1"}, kLongRoomQuoted},
  };
  for (const BadFlag& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) shown += (shown.empty() ? "" : " ") + arg;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--seconds", "0"});
    const ChildRun run = Sideways(args);
    EXPECT_EQ(run.status, 2) << shown;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << shown << ": " << run.err;
  }
}

}  // namespace
