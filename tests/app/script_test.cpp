// Play-test scripts run by the built game: a passing race, clicks and key presses on the race
// HUD, the garage and the options, an online race, commands and expectations that fail (status 1),
// and scripts refused unread (status 2).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/online_game_support.hpp"
#include "app/sideways_process_support.hpp"
#include "platform/engine/web/local_http_server.hpp"
#include "support/child_process.hpp"

namespace {

using app_test::ChildRun;
using app_test::OnlineGame;
using Script = app_test::SidewaysProcess;

std::string ScriptFile(const char* name) {
  return (std::filesystem::path(SIDEWAYS_PLAY_TEST_DIR) / name).string();
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(Script, PlayTestOnTheTestTrackRunsToItsEnd) {
  const ChildRun run = Sideways({"--script", ScriptFile("test_track_play_test.txt")});
  EXPECT_EQ(run.status, 0) << run.err;
}

// Free roam offline: the walker walks to a parked car, gets in, drives it, gets out and walks away.
TEST_F(Script, PlayTestInFreeRoamWalksToACarDrivesItAndWalksAway) {
  const ChildRun run = Sideways({"--race", "20", "--script", ScriptFile("free_roam_play_test.txt")});
  EXPECT_EQ(run.status, 0) << run.err;
}

// Stored modifications set by the script dress the race car, and its fields show what was applied.
TEST_F(Script, StoredModificationsDressTheRaceCar) {
  const ChildRun run = Sideways({"--script", ScriptFile("dressed_car.txt")});
  EXPECT_EQ(run.status, 0) << run.err;
}

// The arrows, Enter and Esc alone take the player from the menu to a race and back.
TEST_F(Script, KeysAloneGoFromTheMenuToARaceAndBack) {
  const ChildRun run = Sideways({"--script", ScriptFile("keys_only_play_test.txt")});
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST_F(Script, PauseButtonClickAndPauseInputOpenThePausePanel) {
  const ChildRun run = Sideways({"--script", ScriptFile("hud_pause.txt")});
  ASSERT_EQ(run.status, 0) << run.err;
  // The dump at the end shows the panel active, and the HUD's own controls by path.
  EXPECT_TRUE(Has(run.out, "\n      Options Panel  [engine::RectTransform, engine::Image, engine::UiPanel]\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "\n        Resume Button  [")) << run.out;
}

// The internet check asks the test's own page: the shipped assets beside an "Ads" file naming it.
TEST_F(Script, RewardButtonsOfTheMenuPayTheirBalances) {
  test::LocalHttpServer page(test::HttpReply::Page(200, "ok"));
  const std::filesystem::path assets = dir_ / "assets";
  std::filesystem::create_directory(assets);
  for (const auto& entry : std::filesystem::directory_iterator(SIDEWAYS_ASSET_DIR))
    if (entry.path().filename() != "Ads.json")
      std::filesystem::create_symlink(entry.path(), assets / entry.path().filename());
  std::ofstream(assets / "Ads.json") << R"({"type": "KZ_Ads", "mobileAdsEnabled": true, "racesPerInterstitial": 3,
    "connectivityCheckUrl": ")" << page.Url("/") << R"(", "connectivityTimeoutSeconds": 5,
    "rateUrl": "https://example.com/rate"})";
  ::setenv("SIDEWAYS_ASSETS", assets.c_str(), 1);
  const ChildRun run = Sideways({"--script", ScriptFile("reward_buttons_play_test.txt")});
  ::unsetenv("SIDEWAYS_ASSETS");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_GE(page.requestsServed(), 1);
}

TEST_F(Script, AutopilotDrivesTheCarOffAfterARestart) {
  const ChildRun run = Sideways({"--script", ScriptFile("autopilot_after_restart.txt")});
  EXPECT_EQ(run.status, 0) << run.err;
}

// A click on a panel opened in the same frame waits for its items to start, then buys the one named.
TEST_F(Script, ClicksOnAPanelOpenedThisFramePressTheItemTheyName) {
  const ChildRun run = Sideways({"--script", ScriptFile("garage_same_frame_clicks.txt")});
  EXPECT_EQ(run.status, 0) << run.err;
}

// The music playing, a drop-down's entries and a choice among them, a car's place and heading.
TEST_F(Script, ScriptsReadTheMusicTheDropDownsAndWhereTheCarIs) {
  const ChildRun run = Sideways({"--script", ScriptFile("menu_and_track_fields.txt")});
  EXPECT_EQ(run.status, 0) << run.err;
}

// Two players' runs started with --online: their scripts begin before any race exists and wait for
// the car; each reads both cars and both live score rows by index.
TEST_F(OnlineGame, OnlineScriptsWaitForTheCarAndTellRepeatedObjectsApart) {
  using namespace std::chrono_literals;
  uint16_t port = 0;
  const RelayProcess relay = Relay(0, port);
  ASSERT_NE(port, 0);
  std::vector<Child> players;
  for (const std::string nickname : {"Ann", "Bob"})
    players.push_back(std::make_unique<test_support::ChildProcess>(
        std::vector<std::string>{SIDEWAYS_EXE, "--headless", "--profile", (dir_ / (nickname + ".db")).string(),
                                 "--online", "127.0.0.1:" + std::to_string(port), "--room", "Script Room",
                                 "--nickname", nickname, "--race", "10", "--seconds", "40", "--script",
                                 ScriptFile("online_race_from_the_start.txt")},
        test_support::ChildProcess::Capture::Stderr));
  const auto statuses = WaitForExits({players[0].get(), players[1].get()}, 60s, {relay.get()});
  for (size_t i = 0; i < players.size(); ++i) {
    ASSERT_TRUE(statuses[i]) << players[i]->Transcript();
    EXPECT_TRUE(WIFEXITED(*statuses[i]) && WEXITSTATUS(*statuses[i]) == 0) << players[i]->Transcript();
  }
}

struct Failure {
  const char* script;
  std::vector<std::string> args;
  std::vector<const char*> said;  // what stderr must name
};

TEST_F(Script, FailuresEndTheRunWithStatusOneNamingTheLine) {
  const Failure cases[] = {
      {"load 10\nwait 1\nexpect field KZ_GameplayManager.targetTime > 1000\nquit\n", {},
       {"run.txt:3: expect field KZ_GameplayManager.targetTime > 1000: wanted > 1000, found 100\n"}},
      {"load 10\nwait 1\nexpect text Multiplier = \"9 X\"\n", {}, {"run.txt:3:", "wanted = \"9 X\", found \"1 X\""}},
      {"load 10\nwait 1\nexpect int Nothing >= 1\n", {}, {"run.txt:3:", "found nothing: nothing stored under"}},
      {"expect field VehicleController.speed > 0\n", {}, {"run.txt:1:", "no race is loaded"}},
      {"load 10\nwait 1\nclick \"Quit Button\"\n", {},
       {"run.txt:3:", "\"Race HUD/Safe Area/Game Over Panel/Quit Button\"", "\"Race HUD/Safe Area/Options Panel/Quit Button\""}},
      {"load 10\nwait 1\nclick \"Resume Button\"\n", {}, {"run.txt:3:", "is not active"}},
      {"load 10\nwait 1\npress Nitrous\n", {}, {"run.txt:3:", "no input button 'Nitrous'", "Submit"}},
      {"load 10\nhold -Jump for 1\n", {}, {"run.txt:2:", "the input button 'Jump' has no negative key"}},
      // A race's HUD takes no focus until a panel opens.
      {"load 10\nwait 1\nexpect focus \"Pause Button\"\n", {}, {"run.txt:3:", "found it nowhere"}},
      {"load 10\nwait 30\nquit\n", {"--seconds", "2"}, {"run.txt:2:", "the run ended before the script did", "wait 30"}},
      // A wait-until that never holds fails with the expectation's own reason.
      {"load 10\nwait up to 1 for active \"Game Over Panel\"\n", {},
       {"run.txt:2:", "wanted active, found inactive (still, after waiting)"}},
      // A press lands on the object named, not on a part of it with a button of its own.
      {"wait 1\nclick \"Modify Button\"\nclick \"Spoilers Button\"\nclick \"Spoiler 2\"\n", {},
       {"run.txt:4:", "is covered by its own part", "/Spoiler 2/Spoiler 2 Buy Button'"}},
      // The car is waited for, then the reason given.
      {"autopilot on\n", {}, {"run.txt:1:", "no race is loaded", "(still, after waiting 30 s)"}},
      {"load 10\nwait 1\nclick \"Gameplay Panel/Pause Button\"\n", {},
       {"run.txt:3:", "a path starts at the scene root", "'Gameplay Panel' is at \"Race HUD/Safe Area/Gameplay Panel\""}},
      {"load 10\nwait 1\nexpect active \"Pause Button[2]\"\n", {},
       {"run.txt:3:", "there is 1 named 'Pause Button', not 2"}},
      {"load 10\nwait 1\nexpect active \"Race HUD/Safe Area/Nothing Here/Pause Button\"\n", {},
       {"run.txt:3:", "'Race HUD/Safe Area' has no child 'Nothing Here'"}},
      {"load 10\nwait 1\nexpect field VehicleController.speed of \"Race HUD\" > 0\n", {},
       {"run.txt:3:", "'Race HUD' has no VehicleController"}},
      {"click \"Options Button\"\nwait 1 frame\nchoose Language Klingon\n", {},
       {"run.txt:3:", "has no entry \"Klingon\"; its entries are \"English\", \"Deutsch\", \"Español\""}},
      // Headless there is no window to save: an error line, and the script goes on to its end.
      {"load 10\nscreenshot shot.png\nwait 1 frames\n", {}, {"run.txt:2: no screenshot saved"}},
  };
  for (const Failure& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--script", WriteFile("run.txt", c.script)});
    const ChildRun run = Sideways(args);
    EXPECT_EQ(run.status, 1) << c.script << run.err;
    for (const char* said : c.said) EXPECT_TRUE(Has(run.err, said)) << c.script << "\nstderr: " << run.err;
  }
}

struct Refusal {
  const char* line;  // the script's third line, after a comment and a blank line
  const char* said;
};

TEST_F(Script, ScriptsThatDoNotParseAreRefusedWithStatusTwoBeforeAnythingRuns) {
  const Refusal cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"load", "load needs a build index"},
      {"load ten", "'ten' is not a build index"},
      {"wait soon", "'soon' is not a number of seconds"},
      {"wait 2 fortnights", "unexpected 'fortnights'"},
      {"wait up to 5 active \"X\"", "needs 'for' and what to wait for"},
      {"wait up to 5 for colour X", "'colour' is not something to check"},
      {"toggle \"Sound\" maybe", "on or off, not 'maybe'"},
      {"drive throttle 1", "drive needs 'for SECONDS'"},
      {"hold Vertical 2", "hold needs 'for SECONDS' after the button"},
      {"key Enter", "key: no key named 'Enter'"},
      {"key UpArrow now", "unexpected 'now'"},
      {"drive steer 3 for 1", "steer must lie from -1 to 1, not 3"},
      {"set int Currency 1.5", "'1.5' is not an int32"},
      {"expect field Car.colour = 1", "no field 'Car.colour'; the fields are KZ_GameplayManager.raceStarted"},
      {"expect text Timer < \"1\"", "only = and != compare texts"},
      {"click \"Pause Button", "not closed"},
      {"choose Language", "choose needs the entry"},
      {"expect field KZ_GameplayManager.paused of Coupe = on", "is not read on a car, so it takes no 'of'"},
      {"expect field KZ_SoundtrackManager.audioSource.clip > \"A\"", "only = and != compare texts"},
  };
  for (const Refusal& c : cases) {
    const std::string path = WriteFile("bad.txt", std::string("set int Currency 5 # never stored\n\n") + c.line);
    const ChildRun run = Sideways({"--script", path});
    EXPECT_EQ(run.status, 2) << c.line;
    EXPECT_TRUE(Has(run.err, "bad.txt:3: ") && Has(run.err, c.said)) << c.line << "\nstderr: " << run.err;
    EXPECT_EQ(run.out, "") << c.line;  // the game never started
  }
  const ChildRun missing = Sideways({"--script", (dir_ / "none.txt").string()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(Has(missing.err, "none.txt: no such script file")) << missing.err;
}

// The parser's own list (its unknown-command message) and the docs' command table name the same commands.
TEST_F(Script, TheDocsListEveryCommandAndNoOther) {
  const ChildRun run = Sideways({"--script", WriteFile("bad.txt", "jump 3\n")});
  ASSERT_EQ(run.status, 2) << run.err;
  const std::string lead = "the commands are ";
  const size_t from = run.err.find(lead);
  ASSERT_NE(from, std::string::npos) << run.err;
  std::set<std::string> parsed;
  std::istringstream listed(run.err.substr(from + lead.size(), run.err.find('\n', from) - from - lead.size()));
  for (std::string name; std::getline(listed >> std::ws, name, ',');) parsed.insert(name);

  std::ifstream docs(std::filesystem::path(SIDEWAYS_DOCS_DIR) / "scripting.md");
  ASSERT_TRUE(docs) << "docs/scripting.md";
  std::set<std::string> documented;
  bool inCommands = false;
  for (std::string line; std::getline(docs, line);) {
    if (line.rfind("### ", 0) == 0) inCommands = line == "### Commands";
    if (inCommands && line.rfind("| `", 0) == 0) documented.insert(line.substr(3, line.find_first_of(" `", 3) - 3));
  }
  EXPECT_EQ(documented, parsed);
}

}  // namespace
