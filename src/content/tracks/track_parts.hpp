#pragma once
// The pieces every track scene is made of, shared by the test track and the real tracks: trigger
// volumes, the grid of spawn points, the finish line, loose props and the gameplay manager with its
// scene network view.
#include <cstdint>
#include <string>
#include <vector>

#include "content/tracks/track_layout.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "platform/engine/engine.hpp"

namespace content {

// The gameplay manager's scene network view, the same on every track.
constexpr int32_t kTrackManagerViewId = 1;
constexpr float kSpawnHeight = 0.8f;  // m; the scorer sets each car down on its wheels

// A trigger box of `size`, centred at `centre`.
engine::GameObject& Volume(engine::Scene& scene, const std::string& name, engine::Vec3 centre,
                           engine::Vec3 size, engine::Quat rotation = {});

// A grid of eight facing `facing`, three abreast 4 m apart: "Spawn Point 0" at `start` in the middle,
// 1 to 3 staggered behind it as they always stood, 4 to 7 beside them.
std::vector<engine::Handle<engine::GameObject>> AddSpawnPoints(engine::Scene& scene, engine::Vec3 start,
                                                               engine::Quat facing);

// "Finish Line" (the trigger, hidden at the finish), its hidden "Money Text" and its "Finish" owner
// paying `reward` coins. Returns the line, for its looks.
engine::GameObject& AddFinishLine(engine::Scene& scene, engine::Vec3 centre, engine::Vec3 size,
                                  engine::Quat rotation, int32_t reward);

// A prop resting on the ground at `position` (its foot) until something hits it.
engine::GameObject& AddProp(engine::Scene& scene, const std::string& name, PropKind kind,
                            engine::Vec3 position, engine::Quat rotation = {});

struct RaceRules {
  GameType gameType = GameType::CountDown;
  float targetTime = 100;  // s
  bool isNight = false;
};

KZ_GameplayManager& AddManager(engine::Scene& scene, const RaceRules& rules,
                               std::vector<engine::Handle<engine::GameObject>> spawnPoints);

}  // namespace content
