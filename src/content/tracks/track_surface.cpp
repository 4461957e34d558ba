/*
 * Builds the drivable ground, the paint on it and the two walls from one centre line. The ground
 * is sized first from the line's bounds and carries the collider; run-off, road and markings are
 * then added as its children, each a flat mesh at its own height without a collider, so they
 * change the look but not the driving. Walls stand apart from the ground with colliders of their
 * own. The extent goes back to the caller.
 */
#include "content/tracks/track_surface.hpp"

#include <algorithm>
#include <string>

#include "content/scene_objects.hpp"
#include "content/tracks/track_meshes.hpp"
#include "content/tracks/track_parts.hpp"

namespace content {
namespace {

// Paint layers above the ground collider, high enough apart not to flicker at a distance.
constexpr float kRunOffHeight = 0.02f, kRoadHeight = 0.05f, kMarkHeight = 0.08f;
// Measured inwards from the road's edge: on a 12 m road the edge is at 6 m and the line runs from
// 5.3 to 5.6 m.
constexpr float kLineWidth = 0.3f, kLineInset = 0.4f;  // m, the edge lines inside the road's edge
// Centred on the road's edge, half on the road and half on the run-off: 5.4 to 6.6 m out on a 12 m
// road.
constexpr float kKerbWidth = 1.2f;
constexpr float kWallThickness = 0.5f;
constexpr float kGroundMargin = 120;  // m of ground beyond the walls
constexpr float kGroundCell = 25;     // m; ray casts stay exact on triangles this size

// A segment counts as a corner if either end is curved, so those leading into and out of an arc
// get kerbs too. Edge lines take exactly the remaining segments, which keeps the two from
// overlapping at their shared height.
bool OnCorner(const CentreLine& line, size_t segment) {
  const auto& p = line.points();
  return p[segment].curvature != 0 || p[(segment + 1) % p.size()].curvature != 0;
}

void AddPaint(engine::GameObject& ground, const std::string& name, const MeshParts& parts,
              engine::Color color) {
  Paint(PlaceChild(ground, name, {}), parts.ToMesh(name), color, name).setCastShadows(false);
}

// A strip on each side of the line, mirrored: from `inner` to `outer` metres out.
MeshParts BothSides(const CentreLine& line, float inner, float outer, float height,
                    const SegmentFilter& covers) {
  MeshParts parts = Strip(line, inner, outer, height, covers);
  const MeshParts left = Strip(line, -outer, -inner, height, covers);
  // The left strip's indices count from 0 in its own list, so they are shifted past the right
  // strip's vertices: after 80 of those, index 0 becomes 80.
  const uint32_t base = static_cast<uint32_t>(parts.vertices.size());
  parts.vertices.insert(parts.vertices.end(), left.vertices.begin(), left.vertices.end());
  parts.normals.insert(parts.normals.end(), left.normals.begin(), left.normals.end());
  for (uint32_t index : left.triangles) parts.triangles.push_back(base + index);
  return parts;
}

void AddWall(engine::Scene& scene, const char* name, const TrackLayout& layout, const CentreLine& line,
             float side) {
  engine::GameObject& wall = Place(scene, name, {});
  MeshParts face = WallFace(line, side, layout.wallHeight);
  // Only the face towards the road collides; the outer face and the top are just drawn.
  wall.AddComponent<engine::MeshCollider>(std::move(face.vertices), std::move(face.triangles));
  Paint(wall, WallSides(line, side, layout.wallHeight, kWallThickness).ToMesh(name), layout.palette.wall,
        "Wall");
  const float outer = side + (side > 0 ? kWallThickness : -kWallThickness);
  // Keeps the strip running left to right on both sides: for the left wall at -13 m it goes from
  // -13.5 to -13.
  AddPaint(wall, "Top", Strip(line, std::min(side, outer), std::max(side, outer), layout.wallHeight),
           layout.palette.wallTop);
}

}  // namespace

float WallOffset(const TrackLayout& layout) { return layout.width / 2 + layout.runOff; }

GroundExtent AddTrackSurface(engine::Scene& scene, const TrackLayout& layout, const CentreLine& line) {
  // Starts inside out, so the first point sets both bounds.
  engine::Vec3 min{1e9f, 0, 1e9f}, max{-1e9f, 0, -1e9f};
  for (const CentreLinePoint& p : line.points()) {
    min = {std::min(min.x, p.position.x), 0, std::min(min.z, p.position.z)};
    max = {std::max(max.x, p.position.x), 0, std::max(max.z, p.position.z)};
  }
  const engine::Vec3 margin{WallOffset(layout) + kGroundMargin, 0, WallOffset(layout) + kGroundMargin};
  const GroundExtent extent{min - margin, max + margin};
  MeshParts grid = GroundGrid(extent.min, extent.max, kGroundCell);
  engine::GameObject& ground = Place(scene, "Track Ground", {});
  // The drawn mesh has to be made before the collider, which takes the grid's vertices and
  // triangles by move.
  Paint(ground, grid.ToMesh("Ground"), layout.palette.ground, "Ground").setCastShadows(false);
  ground.AddComponent<engine::MeshCollider>(std::move(grid.vertices), std::move(grid.triangles));

  const TrackPalette& colors = layout.palette;
  const float edge = layout.width / 2;
  AddPaint(ground, "Run-off", Strip(line, -WallOffset(layout), WallOffset(layout), kRunOffHeight),
           colors.runOff);
  AddPaint(ground, "Road", Strip(line, -edge, edge, kRoadHeight), colors.road);
  const auto straight = [&](size_t i) { return !OnCorner(line, i); };
  AddPaint(ground, "Edge Lines",
           BothSides(line, edge - kLineInset - kLineWidth, edge - kLineInset, kMarkHeight, straight),
           colors.line);
  // Kerbs in alternating blocks, one segment of the line long.
  for (int colour = 0; colour < 2; ++colour) {
    // Segment parity picks the colour, so the two passes share out the corner segments without
    // overlap.
    const auto kerb = [&](size_t i) { return OnCorner(line, i) && static_cast<int>(i % 2) == colour; };
    AddPaint(ground, colour == 0 ? "Kerbs Red" : "Kerbs White",
             BothSides(line, edge - kKerbWidth / 2, edge + kKerbWidth / 2, kMarkHeight, kerb),
             colour == 0 ? colors.kerbA : colors.kerbB);
  }
  AddWall(scene, "Wall Left", layout, line, -WallOffset(layout));
  AddWall(scene, "Wall Right", layout, line, WallOffset(layout));
  return extent;
}

}  // namespace content
