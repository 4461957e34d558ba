// The gameplay manager offline on the test track, the car parked at the start: the race start and
// the routines' physics steps, the timer and the three ways it ends, paying once, pause, quit and
// restart, and the fallbacks for bad input.
#include "game/race/KZ_GameplayManager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/profile/KZ_API.hpp"
#include "game/profile/KZ_PlayerCars.hpp"
#include "game/race/race_fixture.hpp"

namespace race_test {
namespace {

using ManagerTest = OfflineRace;

TEST_F(ManagerTest, RaceStartsAfterOnePhysicsStepAndHeadlightsFollowTheNightAfterTwo) {
  content::TestTrackOptions night;
  night.isNight = true;
  Load(night);
  // The value -1 marks an event that has not been raised. Physics steps are recorded instead of
  // frames because one frame can hold several of them.
  int64_t spawnedAt = -1, startedAt = -1, statsAt = -1;
  bool controllableAtStart = true;
  const auto spawned = KZ_GameplayManager::OnPlayerSpawned.Subscribe(
      [&](KZ_PlayerManager*) { spawnedAt = e.time().physicsStepCount(); });
  const auto started = KZ_GameplayManager::OnRaceStarted.Subscribe([&] {
    startedAt = e.time().physicsStepCount();
    // Has to be read inside the handler: by the end of the same frame the car can already be
    // controlled.
    controllableAtStart = manager->currentPlayerCar()->canControl;
  });
  const auto stats = vehicle::VehicleCustomizer::onLoadStats.Subscribe(
      [&](vehicle::VehicleController&) { statsAt = e.time().physicsStepCount(); });

  e.Step(kFrame);
  // The start and the stats both come exactly one physics step after the spawn, all within this
  // first frame.
  EXPECT_EQ(startedAt, spawnedAt + 1);
  EXPECT_EQ(statsAt, spawnedAt + 1);
  EXPECT_FALSE(controllableAtStart) << "control comes back only after the start";
  EXPECT_TRUE(manager->raceStarted);
  EXPECT_TRUE(car().canControl);
  EXPECT_EQ(vehicle::VehicleSceneManager::Instance()->activePlayerVehicle(), &car());
  // The lights wait one physics step longer than the start, so they are still off here and on
  // after the next frame.
  EXPECT_FALSE(car().lowBeamHeadlights);
  e.Step(kFrame);
  EXPECT_TRUE(car().lowBeamHeadlights);
  EXPECT_FLOAT_EQ(manager->currentTimer, 100 - 2 * kFrame) << "the starting frame already counts";

  // The handlers refer to local variables of this test and the events are not tied to it, so they
  // must be removed before it returns.
  KZ_GameplayManager::OnPlayerSpawned.Unsubscribe(spawned);
  KZ_GameplayManager::OnRaceStarted.Unsubscribe(started);
  vehicle::VehicleCustomizer::onLoadStats.Unsubscribe(stats);
}

TEST_F(ManagerTest, CountDownEndsInTheFrameTheTimerReachesZeroAndPaysTheWholeCoinsOnce) {
  engine::LogCapture log;
  Load();
  StartRace();
  // The fraction is dropped and not rounded, so 57.9 pays 57.
  scorer().currentDriftCoins = 57.9f;
  float before = manager->currentTimer;
  // The frame limit stops the loop if the race never ends; the checks below then fail instead of
  // the test hanging.
  for (int frame = 0; frame < 7000 && manager->raceStarted; ++frame) {
    // Holds the timer from just before the last frame. Above zero here and at or below zero
    // afterwards shows that the race ended in the very frame of the crossing.
    before = manager->currentTimer;
    e.Step(kFrame);
  }
  EXPECT_GT(before, 0);
  EXPECT_LE(manager->currentTimer, 0);
  EXPECT_EQ(events.Count("finished"), 1u);
  EXPECT_EQ(events.finished, &scorer());
  EXPECT_EQ(KZ_API::GetCurrency(), startBalance + 57);
  EXPECT_FALSE(car().canControl);
  EXPECT_FALSE(scorer().canScore);

  // Two more seconds give a second finish or payment the chance to appear, and the timer must not
  // move either.
  const float stopped = manager->currentTimer;
  e.RunFor(2, kFrame);
  EXPECT_EQ(manager->currentTimer, stopped);
  EXPECT_EQ(events.Count("finished"), 1u);
  EXPECT_EQ(KZ_API::GetCurrency(), startBalance + 57);
  EXPECT_EQ(LinesAmong(log, {"Spawning player", "Race Started", "Race Completed"}),
            (std::vector<std::string>{"Spawning player", "Race Started", "Race Completed"}));
}

TEST_F(ManagerTest, FreeRideHoldsTheTimerAtMinusOneUntilTheStabilityAidBreaks) {
  content::TestTrackOptions freeRide;
  freeRide.gameType = GameType::FreeRide;
  Load(freeRide);
  StartRace();
  for (int frame = 0; frame < 300; ++frame) {
    e.Step(kFrame);
    // A timer below zero would end a timed race, so this also shows that free ride does not take
    // -1 for time run out.
    ASSERT_EQ(manager->currentTimer, -1);
  }
  EXPECT_TRUE(manager->raceStarted);
  // Enough damage to break the stability aid at once. The race ends in the next frame, not inside
  // this call.
  car().AddImpactDamage(1e6f);
  e.Step(kFrame);
  EXPECT_FALSE(manager->raceStarted);
  EXPECT_EQ(events.Count("finished"), 1u);
}

TEST_F(ManagerTest, TimerAndBrokenAidInOneFramePayOnce) {
  Load();
  StartRace();
  scorer().currentDriftCoins = 3.5f;
  // Half a frame is left, so the next step runs the timer out while the aid is already broken, and
  // both endings fall due together.
  manager->currentTimer = kFrame / 2;
  car().AddImpactDamage(1e6f);
  e.Step(kFrame);
  e.RunFor(1, kFrame);
  EXPECT_EQ(events.Count("finished"), 1u);
  // One payment of 3.5 coins gives 3; paying for both endings would give 6.
  EXPECT_EQ(KZ_API::GetCurrency(), startBalance + 3);
}

TEST_F(ManagerTest, OfflinePauseFreezesTimerAndSoundAndANewRaceLiftsALeftoverPause) {
  engine::AudioSystem& audio = e.Get<engine::AudioSystem>();
  // Set before the scene loads, as if the previous race had been left while paused. Without the
  // reset on load the new race would stand still and silent.
  e.time().setTimeScale(0);
  audio.setListenerPaused(true);
  Load();
  EXPECT_EQ(e.time().timeScale(), 1);
  EXPECT_FALSE(audio.listenerPaused());
  StartRace();

  manager->Pause();
  EXPECT_TRUE(manager->paused());
  EXPECT_EQ(e.time().timeScale(), 0);
  EXPECT_TRUE(audio.listenerPaused());
  const float frozen = manager->currentTimer;
  // Frames still run at a time scale of 0, but no game time passes, so the timer must match
  // exactly.
  e.RunFor(1, kFrame);
  EXPECT_EQ(manager->currentTimer, frozen);

  // The same call switches the pause off again.
  manager->Pause();
  EXPECT_EQ(e.time().timeScale(), 1);
  EXPECT_FALSE(audio.listenerPaused());
  e.RunFor(1, kFrame);
  // One second of play takes about one second off the timer, with two frames of tolerance for how
  // the run divides into frames.
  EXPECT_NEAR(manager->currentTimer, frozen - 1, 2 * kFrame);
  EXPECT_EQ(events.Count("paused 1"), 1u);
  EXPECT_EQ(events.Count("paused 0"), 1u);
}

TEST_F(ManagerTest, QuitLoadsTheMenuAndRestartMakesAFreshRace) {
  Load();
  StartRace();
  const int track = e.activeScene().buildIndex();
  // Kept only to compare addresses; it must not be dereferenced after the restart has replaced the
  // scene.
  KZ_GameplayManager* first = manager;
  engine::LogCapture capture;
  manager->Restart();
  // The scene change takes effect in the next step, not inside Restart().
  e.Step(kFrame);
  EXPECT_EQ(e.activeScene().buildIndex(), track);
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u) << "the new scene takes the old one's views over";
  // The fixture's pointer still refers to the old scene's manager, so it is renewed before the
  // race is started and quit through it.
  manager = KZ_GameplayManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_NE(manager, first);
  StartRace();
  manager->Quit();
  e.Step(kFrame);
  EXPECT_EQ(e.activeScene().buildIndex(), 1);
}

// --- bad input -------------------------------------------------------------------------------------

std::shared_ptr<KZ_PlayerCars> CatalogueOf(engine::Template::Builder build) {
  // One car with no coin or diamond price. A null builder gives a template that adds no
  // components, which the case without a controller relies on.
  auto cars = std::make_shared<KZ_PlayerCars>();
  cars->playerCars.push_back({std::make_shared<engine::Template>("Odd Car", std::move(build)), 0, 0});
  return cars;
}

// A row spoils the loaded scene before its first frame, names the error line that must follow, and
// checks the fallback once the race is over.
struct BadInput {
  const char* name;
  std::function<void(engine::Engine&, KZ_GameplayManager&)> spoil;
  const char* error;
  std::function<void(KZ_GameplayManager&)> check;
};

const BadInput kBadInputs[] = {
    {"StoredCarOutsideTheCatalogueSpawnsCarZero",
     [](engine::Engine& e, KZ_GameplayManager&) { e.preferences().SetInt("SelectedPlayerCarIndex", 7); },
     "\"SelectedPlayerCarIndex\" 7 is outside the catalogue of 3 cars; spawning car 0",
     [](KZ_GameplayManager& m) {
       // The catalogue's valid indices are 0 to 2, so 7 falls back to the first car, while the
       // preference itself is left as it was.
       EXPECT_EQ(m.currentPlayerCar()->objectName(), "Coupe");
       EXPECT_EQ(m.engine().preferences().GetInt("SelectedPlayerCarIndex"), 7) << "the stored choice stays";
     }},
    {"MissingSpawnPointStartsAtTheOrigin",
     [](engine::Engine&, KZ_GameplayManager& m) { m.spawnPoints.clear(); },
     "spawn point 0 is missing; the car starts at the scene's origin",
     [](KZ_GameplayManager& m) {
       // Height is not checked, and half a unit is allowed each way for the car settling on the
       // ground.
       const engine::Vec3 at = m.currentPlayerCar()->transform().position();
       EXPECT_NEAR(at.x, 0, 0.5f);
       EXPECT_NEAR(at.z, 0, 0.5f);
     }},
    {"CarWithoutScorerRacesUnpaid",
     [](engine::Engine& e, KZ_GameplayManager&) {
       // Puts the catalogue into the engine's per-class cache, so Instance() returns it and the
       // shipped file is not used. This car has a controller but no scorer.
       e.Get<engine::Resources>().ClassCache(typeid(KZ_PlayerCars)) =
           CatalogueOf([](engine::GameObject& root) { vehicle::BuildStandardCar(root); });
     },
     "the car 'Odd Car' has no KZ_PlayerManager",
     [](KZ_GameplayManager& m) { EXPECT_NE(m.currentPlayerCar(), nullptr); }},
    {"CarWithoutControllerRacesWithNoCar",
     [](engine::Engine& e, KZ_GameplayManager&) {
       // With no components at all the car has no controller either, so the manager has to run the
       // whole race with a null current car.
       e.Get<engine::Resources>().ClassCache(typeid(KZ_PlayerCars)) = CatalogueOf(nullptr);
     },
     "has no VehicleController", [](KZ_GameplayManager& m) { EXPECT_EQ(m.currentPlayerCar(), nullptr); }},
};

class BadInputTable : public OfflineRace, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadInputTable, ErrorLineAndAFallbackNeverACrash) {
  const BadInput& c = GetParam();
  engine::LogCapture log;
  content::TestTrackOptions quick;
  // A one-second race fits inside the 1.5 seconds run below, so each row also covers the finish
  // and the payment.
  quick.targetTime = 1;
  Load(quick);
  // Must come after Load, which provides the manager, and before the first frame, in which the car
  // is spawned.
  c.spoil(e, *manager);
  e.RunFor(1.5, kFrame);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
  c.check(*manager);
  EXPECT_EQ(events.Count("finished"), 1u) << "the race still ends";
  // Nothing was scored, so finishing must leave the balance alone, with or without a scorer to pay
  // from.
  EXPECT_EQ(KZ_API::GetCurrency(), startBalance);
}

INSTANTIATE_TEST_SUITE_P(Manager, BadInputTable, ::testing::ValuesIn(kBadInputs),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace race_test
