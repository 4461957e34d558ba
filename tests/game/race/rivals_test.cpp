// Offline rivals on the game's tracks: they start from places of their own on the grid, race and
// score, rank with the player in the live and final rows and on the race-over panel, pay nothing
// into the profile and end the race at the finish line as any car does; a race without them is the
// player's alone. A stronger rival scores more than a weaker one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "content/tracks/track_catalogue.hpp"
#include "content/tracks/track_route.hpp"
#include "game/hud/KZ_UI_NetworkPlayerEndScore.hpp"
#include "game/hud/KZ_UI_NetworkPlayerScore.hpp"
#include "game/hud/KZ_UICanvasManager.hpp"
#include "game/hud/hud_texts.hpp"
#include "game/hud/race_hud_fixture.hpp"
#include "game/profile/KZ_API.hpp"
#include "game/profile/KZ_PlayerCars.hpp"
#include "game/race/rivals.hpp"
#include "game/profile/preference_keys.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "game/race/TriggerManagerV2.hpp"
#include "platform/engine/engine.hpp"
#include "platform/localization/localization.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct TrackCase {
  int buildIndex;
  const char* name;
};
const TrackCase kTracks[] = {{content::kHarbourSceneIndex, "Harbour"},
                             {content::kCanyonSceneIndex, "Canyon"},
                             {content::kMidnightSceneIndex, "Midnight"}};

class RivalsRace : public ::testing::Test {
 protected:
  RivalsRace() {
    content::Register(e);
    vehicle::PreferenceHelper::SetBool(e.preferences(), keys::kMultiplayer, false);
    e.preferences().SetInt(keys::kSelectedPlayerCarIndex, 0);
  }
  ~RivalsRace() override { KZ_GameplayManager::rivalsThisRun.reset(); }

  // Loads the track with `rivals` stored and runs to the start, the autopilot at the player's wheel.
  KZ_GameplayManager& Start(int buildIndex, int rivals) {
    e.preferences().SetInt(keys::kRivals, rivals);
    const content::AutopilotOnSpawn drive;
    e.LoadScene(buildIndex);
    e.Step(kFrame);
    manager = KZ_GameplayManager::Instance();
    EXPECT_NE(manager, nullptr);
    for (int frame = 0; frame < 10 && !manager->raceStarted; ++frame) e.Step(kFrame);
    EXPECT_TRUE(manager->raceStarted);
    return *manager;
  }
  void RunToTheEnd(double seconds = 120) {
    const double start = e.time().time();
    while (manager->raceStarted && e.time().time() - start < seconds) e.Step(kFrame);
  }
  KZ_PlayerManager& Scorer(vehicle::VehicleController& car) { return *car.GetComponent<KZ_PlayerManager>(); }
  std::vector<KZ_PlayerManager*> Rivals() {
    std::vector<KZ_PlayerManager*> out;
    for (const auto& car : manager->rivalCars()) out.push_back(car ? &Scorer(*car) : nullptr);
    return out;
  }

  engine::Engine e;
  KZ_GameplayManager* manager = nullptr;
};

class RivalsOnEveryTrack : public RivalsRace, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(RivalsOnEveryTrack, SevenStartOnPlacesOfTheirOwnBehindThePlayer) {
  KZ_GameplayManager& race = Start(GetParam().buildIndex, 7);
  ASSERT_EQ(race.spawnPoints.size(), 8u);
  ASSERT_EQ(race.rivalCars().size(), 7u);
  std::set<const engine::GameObject*> places{race.spawnPoints[0].get()};
  for (size_t n = 0; n < 7; ++n) {
    vehicle::VehicleController& rival = *race.rivalCars()[n];
    engine::Vec3 gap = rival.transform().position() - race.spawnPoints[n + 1]->transform().position();
    gap.y = 0;
    EXPECT_LT(gap.Length(), 0.5f) << "rival " << n + 1;
    places.insert(race.spawnPoints[n + 1].get());
    EXPECT_TRUE(rival.canControl);
    EXPECT_NE(rival.GetComponent<vehicle::Autopilot>(), nullptr);
    EXPECT_EQ(rival.GetComponent<vehicle::VehicleNetworkSync>(), nullptr) << "offline";
    EXPECT_TRUE(Scorer(rival).isRival);
  }
  EXPECT_EQ(places.size(), 8u) << "every car on a spawn point of its own";
  EXPECT_EQ(race.allNetworkPlayersInOrder.size(), 8u) << "the player and the rivals are ranked";
}

TEST_P(RivalsOnEveryTrack, ThreeRaceScoreAndRankWithThePlayerWhoAloneIsPaid) {
  std::set<KZ_PlayerManager*> announced;
  const auto banked = KZ_PlayerManager::OnDriftScoreAchieved.Subscribe([&](KZ_PlayerManager* p) { announced.insert(p); });
  KZ_GameplayManager& race = Start(GetParam().buildIndex, 3);
  vehicle::VehicleController& player = *race.currentPlayerCar();
  const int32_t coinsBefore = KZ_API::GetCurrency();
  RunToTheEnd();
  KZ_PlayerManager::OnDriftScoreAchieved.Unsubscribe(banked);
  ASSERT_FALSE(race.raceStarted);
  EXPECT_EQ(race.raceEnd(), RaceEnd::FinishLine);
  for (KZ_PlayerManager* rival : Rivals()) {
    ASSERT_NE(rival, nullptr);
    EXPECT_GT(rival->GetComponent<vehicle::Autopilot>()->distanceAlongPath(), 300) << rival->objectName();
    EXPECT_GT(rival->SubTotalPoints(), 0) << "every rival scored";
    EXPECT_FALSE(rival->CarController()->canControl) << "the race is over for the rivals too";
  }
  EXPECT_EQ(announced, std::set<KZ_PlayerManager*>{&Scorer(player)}) << "only the player's slides are announced";

  // Only the player's coins and the finish line's bonus reach the profile.
  e.RunFrames(2, kFrame);
  const auto* finish = e.FindFirst<TriggerManagerV2>(true);
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(race.coinsPaid(), static_cast<int32_t>(Scorer(player).SubTotalCoins()));
  EXPECT_EQ(KZ_API::GetCurrency(), coinsBefore + race.coinsPaid() + finish->rewardPaid());

  // The ranking holds all four by their points, the final rows follow it and name the player, and the
  // panel gives the player's place.
  const auto& ranked = race.allNetworkPlayersInOrder;
  ASSERT_EQ(ranked.size(), 4u);
  for (size_t i = 1; i < ranked.size(); ++i) EXPECT_GE(ranked[i - 1]->SubTotalPoints(), ranked[i]->SubTotalPoints());
  const int place = Scorer(player).rank + 1;
  ASSERT_GE(place, 1);
  EXPECT_EQ(ranked[static_cast<size_t>(place - 1)].get(), &Scorer(player));
  EXPECT_EQ(e.FindAll<KZ_UI_NetworkPlayerScore>(true).size(), 4u);
  EXPECT_EQ(e.FindAll<KZ_UI_NetworkPlayerEndScore>().size(), 4u);
  localization::Localization& words = e.Get<localization::Localization>();
  EXPECT_EQ(hud_test::Shown("Game Over Panel/Place"), words.Get(texts::kPlace, {std::to_string(place), "4"}));
  const engine::Transform& rows = hud_test::HudObject("Game Over Panel/Final Scores").transform();
  for (size_t i = 0; i < ranked.size(); ++i) {
    const engine::Transform& row = *rows.GetChild(i);
    const KZ_PlayerManager& shown = *ranked[i];
    EXPECT_EQ(row.Find("Place")->gameObject().GetComponent<engine::Text>()->text, std::to_string(i + 1));
    EXPECT_EQ(row.Find("Name")->gameObject().GetComponent<engine::Text>()->text,
              shown.isRival ? words.Get(shown.racerName) : words.Get(texts::kYou));
  }
}

// The finish line fires on any car: a rival that reaches it first ends the player's race there.
TEST_P(RivalsOnEveryTrack, ARivalCrossingTheFinishEndsTheRace) {
  KZ_GameplayManager& race = Start(GetParam().buildIndex, 1);
  e.RunFor(3, kFrame);
  vehicle::VehicleController& rival = *race.rivalCars().front();
  const engine::Transform& line = e.FindObject("Finish Line")->transform();
  rival.transform().SetPositionAndRotation(line.position() - line.forward() * 4 + engine::Vec3{0, -1, 0},
                                           line.rotation());
  rival.rigidbody()->setVelocity(line.forward() * 15);
  for (int frame = 0; frame < 60 && race.raceStarted; ++frame) e.Step(kFrame);
  EXPECT_FALSE(race.raceStarted);
  EXPECT_EQ(race.raceEnd(), RaceEnd::FinishLine);
  EXPECT_FALSE(race.currentPlayerCar()->canControl);
}

// No rivals stored: the player races alone, as ever; nobody is ranked and no row is made.
TEST_P(RivalsOnEveryTrack, NoneStoredIsThePlayersRaceAlone) {
  KZ_GameplayManager& race = Start(GetParam().buildIndex, 0);
  e.RunFor(2, kFrame);
  EXPECT_TRUE(race.rivalCars().empty());
  EXPECT_TRUE(race.allNetworkPlayers.empty());
  EXPECT_TRUE(race.allNetworkPlayersInOrder.empty());
  EXPECT_EQ(e.FindAll<vehicle::VehicleController>().size(), 1u);
  EXPECT_TRUE(e.FindAll<KZ_UI_NetworkPlayerScore>(true).empty());
  EXPECT_TRUE(Scorer(*race.currentPlayerCar()).racerName.key.empty());
}

INSTANTIATE_TEST_SUITE_P(Catalogue, RivalsOnEveryTrack, ::testing::ValuesIn(kTracks),
                         [](const auto& row) { return std::string(row.param.name); });

// Each skill alone on each track for a lap, from the second place on the grid, the player's car
// parked on its own: the three strongest score clearly more than the three weakest.
TEST_F(RivalsRace, AStrongerRivalScoresMoreOnAverage) {
  std::map<int, float> points;
  for (const TrackCase& track : kTracks) {
    for (int n = 1; n <= 7; ++n) {
      e.preferences().SetInt(keys::kRivals, 0);
      e.LoadScene(track.buildIndex);
      e.Step(kFrame);
      manager = KZ_GameplayManager::Instance();
      const engine::Transform& point = manager->spawnPoints[1]->transform();
      vehicle::VehicleController* car = vehicle::SpawnVehicle(*KZ_PlayerCars::Instance()->playerCars[0].car,
                                                              point.position(), point.rotation(), false, true, true);
      ASSERT_NE(car, nullptr);
      KZ_PlayerManager* scorer = MakeRival(*car, n, 0);
      ASSERT_NE(scorer, nullptr);
      for (int frame = 0; frame < 10 && !manager->raceStarted; ++frame) e.Step(kFrame);
      RunToTheEnd(100);
      EXPECT_EQ(manager->raceEnd(), RaceEnd::FinishLine) << track.name << ": rival " << n << " made no lap";
      points[n] += scorer->SubTotalPoints();
    }
  }
  const float strong = points[1] + points[2] + points[3], weak = points[5] + points[6] + points[7];
  EXPECT_GT(strong, weak * 1.3f) << "the strongest three " << strong / 9 << " a lap, the weakest three " << weak / 9;
  EXPECT_GT(points[1], points[7]);
}

}  // namespace
