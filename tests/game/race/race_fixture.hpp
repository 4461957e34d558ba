#pragma once
// An engine with the game's content, offline, that loads the race test track with the options a
// test picks, and a record of the race's events while the fixture lives.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "content/test_track.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "game/race/trigger_probe.hpp"
#include "platform/engine/engine.hpp"

namespace race_test {

constexpr float kFrame = 1.0f / 60.0f;

// Every race event, one line each ("spawned", "started", "paused 1", "banked", "finished"), with
// the local scorer the spawn and the finish named.
class RaceEvents {
 public:
  RaceEvents();
  ~RaceEvents();
  RaceEvents(const RaceEvents&) = delete;
  RaceEvents& operator=(const RaceEvents&) = delete;

  size_t Count(std::string_view line) const;

  std::vector<std::string> lines;
  KZ_PlayerManager* spawned = nullptr;
  KZ_PlayerManager* finished = nullptr;

 private:
  engine::SubscriptionId spawnedId_, startedId_, finishedId_, pausedId_, bankedId_;
};

// Registers the track built with `options` at a spare build index and asks for it; it loads at the
// end of the next frame.
void RequestTestTrack(engine::Engine& e, const content::TestTrackOptions& options);

// The lines of `capture` at or above information level, in order, that are one of `wanted`.
std::vector<std::string> LinesAmong(const engine::LogCapture& capture,
                                    const std::vector<std::string>& wanted);

class OfflineRace : public ::testing::Test {
 protected:
  OfflineRace();

  // Loads the track; the manager has been created and starts the race at the next frame.
  KZ_GameplayManager& Load(const content::TestTrackOptions& options = {});
  // Runs frames until the race has started (the car is on the track and controllable).
  void StartRace();
  vehicle::VehicleController& car() { return *manager->currentPlayerCar(); }
  KZ_PlayerManager& scorer() { return *car().GetComponent<KZ_PlayerManager>(); }

  engine::Engine e;
  RaceEvents events;
  KZ_GameplayManager* manager = nullptr;
  int32_t startBalance = 0;
};

}  // namespace race_test
