#include "content/tracks/track_outline.hpp"

#include <string>

#include "content/tracks/centre_line.hpp"
#include "content/tracks/track_surface.hpp"

namespace content {
namespace {

// m between a picture's points: finer than a card or a minimap can show.
constexpr float kPictureSpacing = 6;

engine::Vec2 Ground(engine::Vec3 p) { return {p.x, p.z}; }

}  // namespace

TrackOutline OutlineOf(const TrackLayout& layout) {
  std::string error;
  const CentreLine line = CentreLine::FromCorners(layout.corners, kPictureSpacing, error);
  TrackOutline outline;
  if (line.empty()) return outline;
  const float wall = WallOffset(layout);
  outline.walls.resize(2);
  for (const CentreLinePoint& p : line.points()) {
    outline.centreLine.push_back(Ground(p.position));
    outline.walls[0].push_back(Ground(line.Beside(p.along, -wall)));
    outline.walls[1].push_back(Ground(line.Beside(p.along, wall)));
  }
  return outline;
}

}  // namespace content
