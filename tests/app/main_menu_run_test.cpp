// The menu in the built game: a play-test from the menu through a race and back, the headless demo
// that skips the menu for a race, and --race that starts a track directly.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/sideways_process_support.hpp"

namespace {

using app_test::ChildRun;
using MainMenuRun = app_test::SidewaysProcess;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(MainMenuRun, APlayTestBuysTheDrifterRacesItAndComesBackWithTheCoins) {
  const std::string script = (std::filesystem::path(SIDEWAYS_PLAY_TEST_DIR) / "menu_play_test.txt").string();
  const ChildRun run = Sideways({"--script", script});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Has(run.out, "Sideways: scene 1 \"MainMenu\"")) << run.out;
}

TEST_F(MainMenuRun, TheHeadlessDemoSkipsTheMenuAndRacesTheStoredTrack) {
  const ChildRun run = Sideways({"--seconds", "20"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Has(run.out, "Sideways: scene 11 \"Harbour\"")) << run.out;
  EXPECT_TRUE(Has(run.out, "Race in scene 11 \"Harbour\": running;")) << run.out;
}

TEST_F(MainMenuRun, RaceStartsTheTrackDirectly) {
  const ChildRun run = Sideways({"--race", "13", "--seconds", "5"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Has(run.out, "Sideways: scene 13 \"Midnight\"")) << run.out;
}

}  // namespace
