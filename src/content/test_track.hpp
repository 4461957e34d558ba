#pragma once
// The race test track, built in code for tests, benchmarks and the headless demo race: the vehicle
// package's flat ground and waypoint loop (a rounded rectangle driven clockwise, starting up the west
// straight), walls round it, eight spawn points on the start straight, a finish line across the east
// straight (about 320 m into the first lap), an out-of-bounds volume under the ground, a reset volume
// and props in the infield, a no-drift zone on the north straight, and the gameplay manager with its
// scene network view. The real tracks are in content/tracks/.
#include <cstdint>

#include "content/tracks/track_parts.hpp"
#include "content/tracks/track_route.hpp"
#include "game/hud/track_picture.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "platform/engine/engine.hpp"

namespace content {

constexpr int kTestTrackSceneIndex = 10;
// The gameplay manager's scene network view.
constexpr int32_t kTestTrackManagerViewId = kTrackManagerViewId;

struct TestTrackOptions {
  GameType gameType = GameType::CountDown;
  float targetTime = 100;  // s
  bool isNight = false;
  int32_t finishReward = 500;    // coins at the finish line
  float noDriftSpeedLimit = 70;  // km/h inside the no-drift zone
};

// Fills `scene` (the scene being built) with the track, and returns its outline for the HUD's map.
TrackOutline BuildTestTrack(engine::Scene& scene, const TestTrackOptions& options = {});

}  // namespace content
