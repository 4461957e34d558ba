// Whole races offline and headless on the test track, the autopilot driving and drifting through
// the corners, ending each of the three ways: each pays the race's whole coins into the stored
// balance once, and says so in the log in order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/tracks/track_route.hpp"
#include "game/profile/KZ_API.hpp"
#include "game/race/race_fixture.hpp"

namespace race_test {
namespace {

struct RaceCase {
  const char* name;
  GameType gameType;
  float targetTime;
  float knockAt;  // s after the start at which the car takes a knock that breaks its stability aid
  bool crossesTheLine;
};

// The first corner is drifted from about 10 s, the finish line on the east straight is reached
// at about 21 s.
const RaceCase kRaces[] = {
    {"EndsByTheTimer", GameType::CountDown, 16, -1, false},
    {"EndsByTheFinishLine", GameType::CountDown, 100, -1, true},
    {"EndsByABrokenStabilityAid", GameType::FreeRide, 100, 12, false},
};

class AutopilotRace : public OfflineRace, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(AutopilotRace, PaysTheWholeCoinsOnceIntoTheStoredBalance) {
  const RaceCase& race = GetParam();
  engine::LogCapture log;
  {
    const content::AutopilotOnSpawn drive;
    content::TestTrackOptions options;
    options.gameType = race.gameType;
    options.targetTime = race.targetTime;
    Load(options);
    StartRace();
  }

  const double start = e.time().time();
  bool knocked = false;
  while (manager->raceStarted && e.time().time() - start < 60) {
    if (!knocked && race.knockAt >= 0 && e.time().time() - start >= race.knockAt) {
      car().AddImpactDamage(car().rigidbody()->mass() * 40);
      knocked = true;
    }
    e.Step(kFrame);
  }
  ASSERT_FALSE(manager->raceStarted) << "the race did not end";
  EXPECT_EQ(e.FindObject("Finish Line") == nullptr, race.crossesTheLine);
  EXPECT_GT(scorer().SubTotalPoints(), 0) << "the autopilot's drifts scored";
  const float coins = scorer().SubTotalCoins();
  e.RunFor(3, kFrame);

  const int32_t expected =
      startBalance + static_cast<int32_t>(std::trunc(coins)) + (race.crossesTheLine ? 500 : 0);
  EXPECT_EQ(KZ_API::GetCurrency(), expected);
  EXPECT_EQ(e.preferences().GetInt("Currency", -1), expected);
  EXPECT_EQ(events.Count("finished"), 1u);
  EXPECT_EQ(events.lines.front(), "spawned");
  EXPECT_EQ(events.lines.back(), "finished");
  EXPECT_EQ(LinesAmong(log, {"Spawning player", "Race Started", "Race Completed"}),
            (std::vector<std::string>{"Spawning player", "Race Started", "Race Completed"}));
}

INSTANTIATE_TEST_SUITE_P(Offline, AutopilotRace, ::testing::ValuesIn(kRaces),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace race_test
