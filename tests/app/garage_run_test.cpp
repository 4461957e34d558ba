// The garage in the built game: a play-test buys and fits six things for the Coupe and races it, and
// a second run of the game on the same profile finds the car and the shop as the first one left them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/sideways_process_support.hpp"

namespace {

using app_test::ChildRun;
using GarageRun = app_test::SidewaysProcess;

std::string Script(const char* name) {
  return (std::filesystem::path(SIDEWAYS_PLAY_TEST_DIR) / name).string();
}

TEST_F(GarageRun, WhatTheGarageSellsIsOnTheRaceCarAndStillThereAfterARestart) {
  const ChildRun race = Sideways({"--script", Script("garage_play_test.txt")});
  ASSERT_EQ(race.status, 0) << race.err;
  EXPECT_NE(race.out.find("Profile: 5800 coins"), std::string::npos) << race.out;

  const ChildRun restart = Sideways({"--script", Script("garage_restart_play_test.txt")});
  EXPECT_EQ(restart.status, 0) << restart.err;
}

}  // namespace
