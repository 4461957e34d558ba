/*
 * Boots the game's content offline, builds the test track on request and records the race's events
 * as text that tests can count. A test first loads the track, which fills in the fixture's
 * manager, then steps frames until the race runs; the car and scorer accessors need that manager.
 * The recorder listens to static events, so it has to detach itself when it dies.
 */
#include <algorithm>

#include "content/content.hpp"
#include "game/profile/KZ_API.hpp"
#include "game/race/race_fixture.hpp"

namespace race_test {
namespace {
constexpr int kRaceTestSceneIndex = 90;
}

RaceEvents::RaceEvents()
    : spawnedId_(KZ_GameplayManager::OnPlayerSpawned.Subscribe([this](KZ_PlayerManager* p) {
        lines.push_back("spawned");
        spawned = p;
      })),
      startedId_(KZ_GameplayManager::OnRaceStarted.Subscribe([this] { lines.push_back("started"); })),
      finishedId_(KZ_GameplayManager::OnRaceFinished.Subscribe([this](KZ_PlayerManager* p) {
        lines.push_back("finished");
        finished = p;
      })),
      pausedId_(KZ_GameplayManager::OnRacePaused.Subscribe(
          [this](bool state) { lines.push_back(std::string("paused ") + (state ? "1" : "0")); })),
      bankedId_(KZ_PlayerManager::OnDriftScoreAchieved.Subscribe(
          [this](KZ_PlayerManager*) { lines.push_back("banked"); })) {}

// The events are static and outlive this object, and each handler holds its address, so one left
// subscribed would write into a dead recorder during a later test.
RaceEvents::~RaceEvents() {
  KZ_GameplayManager::OnPlayerSpawned.Unsubscribe(spawnedId_);
  KZ_GameplayManager::OnRaceStarted.Unsubscribe(startedId_);
  KZ_GameplayManager::OnRaceFinished.Unsubscribe(finishedId_);
  KZ_GameplayManager::OnRacePaused.Unsubscribe(pausedId_);
  KZ_PlayerManager::OnDriftScoreAchieved.Unsubscribe(bankedId_);
}

size_t RaceEvents::Count(std::string_view line) const {
  return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

void RequestTestTrack(engine::Engine& e, const content::TestTrackOptions& options) {
  // The options are captured by value because the builder runs in a later frame, when the caller's
  // object may be gone.
  e.buildList().Add({kRaceTestSceneIndex, "RaceTest", "Scenes/RaceTest",
                     [options](engine::Scene& scene) { content::BuildTestTrack(scene, options); }});
  e.LoadScene(kRaceTestSceneIndex);
}

std::vector<std::string> LinesAmong(const engine::LogCapture& capture,
                                    const std::vector<std::string>& wanted) {
  std::vector<std::string> found;
  for (const engine::LogLine& line : capture.lines())
    if (std::find(wanted.begin(), wanted.end(), line.text) != wanted.end()) found.push_back(line.text);
  return found;
}

OfflineRace::OfflineRace() {
  content::Register(e);
  vehicle::PreferenceHelper::SetBool(e.preferences(), "Multiplayer", false);
  // Tests check payouts as a difference from this balance, so they don't depend on what the
  // currency stood at before.
  startBalance = KZ_API::GetCurrency();
}

KZ_GameplayManager& OfflineRace::Load(const content::TestTrackOptions& options) {
  RequestTestTrack(e, options);
  e.Step(kFrame);
  manager = KZ_GameplayManager::Instance();
  EXPECT_NE(manager, nullptr);
  return *manager;
}

void OfflineRace::StartRace() {
  // Gives up after 10 frames. The assertions below end only this function, so the calling test
  // still runs on after a failure.
  for (int frame = 0; frame < 10 && !manager->raceStarted; ++frame) e.Step(kFrame);
  ASSERT_TRUE(manager->raceStarted);
  ASSERT_NE(manager->currentPlayerCar(), nullptr);
}

}  // namespace race_test
