#pragma once
// What a track looks like and drives on: "Track Ground" (one flat collider under everything, painted
// as grass or sand) with the run-off, road, edge lines and kerbs painted on it, and "Wall Left" and
// "Wall Right" along the outside of the run-off, each one mesh collider facing the road.
#include "content/tracks/centre_line.hpp"
#include "content/tracks/track_layout.hpp"
#include "platform/engine/engine.hpp"

namespace content {

// How far the walls stand from the centre line.
float WallOffset(const TrackLayout& layout);

struct GroundExtent {
  engine::Vec3 min, max;  // x and z of the ground's corners
};

// The ground's rectangle: the loop's bounds with the walls and a wide margin round them.
GroundExtent GroundExtentOf(const TrackLayout& layout, const CentreLine& line);
// Metres of the walls' thickness beyond WallOffset.
inline constexpr float kWallThickness = 0.5f;

GroundExtent AddTrackSurface(engine::Scene& scene, const TrackLayout& layout, const CentreLine& line);

}  // namespace content
