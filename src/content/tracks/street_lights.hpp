#pragma once
// Lamp posts outside the walls, every `streetLightSpacing` metres along the loop and alternating
// sides, each "Street Light <n>" with a glowing lamp over the run-off and a spot light on the road.
#include "content/tracks/centre_line.hpp"
#include "content/tracks/track_layout.hpp"
#include "platform/engine/engine.hpp"

namespace content {

void AddStreetLights(engine::Scene& scene, const TrackLayout& layout, const CentreLine& line);

}  // namespace content
