#pragma once
// Builds a track scene from its layout: the ground, road and walls, the start grid, the finish
// line, the out-of-bounds, reset and no-drift volumes, props, street lights, the autopilot's route
// and the gameplay manager. Objects are named for scripts to find them: "Spawn Point 0", "Finish
// Line", "Out Of Bounds", "Reset Volume", "Reset Point", "No Drift Zone", "Wall Left",
// "Gameplay Manager", "Autopilot Route".
#include "content/tracks/track_layout.hpp"
#include "platform/engine/engine.hpp"

namespace content {

// False, with an error naming the track and what is wrong, when the layout's loop cannot be
// built; the scene is then left empty.
bool BuildTrack(engine::Scene& scene, const TrackLayout& layout);

}  // namespace content
