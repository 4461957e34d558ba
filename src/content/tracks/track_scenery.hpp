#pragma once
// The scenery that dresses a track beyond its walls: its rows (TrackLayout::sceneryRows) turned into
// copies of each kind, placed from the track's own centre line, each kind drawn in one instanced
// draw a part. Only for a render device that draws scenery: a headless run places and makes none.
// No copy has a collider: none can be reached from the road.
#include <vector>

#include "content/tracks/centre_line.hpp"
#include "content/tracks/track_layout.hpp"
#include "platform/engine/engine.hpp"

namespace content {

struct PlacedScenery {
  SceneryKind kind;
  engine::MeshInstance instance;  // in the world; the tint paints the kind's tinted parts
};

// Metres every copy's footprint keeps from the walls' outer faces, wherever they run.
inline constexpr float kSceneryClearance = 1;

// Every copy the layout's rows give, in row order; the same layout always gives the same copies.
std::vector<PlacedScenery> PlaceScenery(const TrackLayout& layout, const CentreLine& line);
// "Scenery <kind> <part>" objects, one engine::MeshInstances each, when the scene's device draws
// scenery.
void AddTrackScenery(engine::Scene& scene, const TrackLayout& layout, const CentreLine& line);

}  // namespace content
