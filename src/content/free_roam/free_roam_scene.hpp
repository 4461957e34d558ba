#pragma once
// The free-roam scene: open ground with roads, two ramps and buildings, the catalogue's first three
// cars parked side by side (each dressed as the player stored it), spawn points for four walkers
// behind them, the sun and the sky, the car camera, the HUD (free_roam_hud.hpp) and the scene's
// managers. Offline the walker is spawned at once; online the scene connects and joins a room by
// itself (QMX_NetManagerEnterExit) and PLAY spawns the walker. Objects are named for scripts:
// "Free Roam", "Walker Spawn 0".."3", the cars by their catalogue names ("Coupe"), "Main Camera".
#include "platform/engine/engine.hpp"

namespace content {

// The parked cars' scene network views: 10, 11, 12.
inline constexpr int32_t kFirstParkedCarViewId = 10;
inline constexpr int kParkedCars = 3;
inline constexpr int kWalkerSpawns = 4;

void BuildFreeRoam(engine::Scene& scene);

}  // namespace content
