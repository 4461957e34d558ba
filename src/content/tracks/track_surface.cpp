#include "content/tracks/track_surface.hpp"

#include <algorithm>
#include <cmath>
#include <vector>
#include <string>

#include "content/scene_objects.hpp"
#include "content/tracks/track_meshes.hpp"
#include "content/tracks/track_parts.hpp"

namespace content {
namespace {

// Paint layers above the ground collider, high enough apart not to flicker at a distance.
constexpr float kRunOffHeight = 0.02f, kRoadHeight = 0.05f, kMarkHeight = 0.08f;
constexpr float kLineWidth = 0.3f, kLineInset = 0.4f;  // m, the edge lines inside the road's edge
constexpr float kKerbWidth = 1.2f;
constexpr float kGroundMargin = 120;  // m of ground beyond the walls
constexpr float kGroundCell = 25;     // m; ray casts stay exact on triangles this size

// How far right of the centre line the worn racing line runs at each point: towards the inside of
// each corner, easing in and out over the corner's approach and exit.
std::vector<float> RacingLineOffsets(const CentreLine& line) {
  constexpr int kReach = 8;                 // points either side (about 24 m) the curvature is averaged over
  constexpr float kOffsetPerCurvature = 150;  // m of offset per 1/m of averaged curvature
  constexpr float kMaxOffset = 3;           // m, with the worn band's width inside the road
  const auto& points = line.points();
  const int n = static_cast<int>(points.size());
  std::vector<float> offsets(points.size());
  for (int i = 0; i < n; ++i) {
    float sum = 0;
    for (int k = -kReach; k <= kReach; ++k) sum += points[static_cast<size_t>(((i + k) % n + n) % n)].curvature;
    offsets[static_cast<size_t>(i)] =
        std::clamp(sum / (2 * kReach + 1) * kOffsetPerCurvature, -1.0f, 1.0f) * kMaxOffset;
  }
  return offsets;
}

// A segment counts as a corner if either end is curved, so those leading into and out of an arc
// get kerbs too. Edge lines take exactly the remaining segments, which keeps the two from
// overlapping at their shared height.
bool OnCorner(const CentreLine& line, size_t segment) {
  const auto& p = line.points();
  return p[segment].curvature != 0 || p[(segment + 1) % p.size()].curvature != 0;
}

void AddPaint(engine::GameObject& ground, const std::string& name, const MeshParts& parts,
              engine::Color color, const char* texture = nullptr) {
  auto& renderer = Paint(PlaceChild(ground, name, {}), parts.ToMesh(name), color, name);
  renderer.setCastShadows(false);
  if (texture) renderer.sharedMaterial()->setMainTexture(texture);
}

// A strip on each side of the line, mirrored: from `inner` to `outer` metres out.
MeshParts BothSides(const CentreLine& line, float inner, float outer, float height,
                    const SegmentFilter& covers, const StripUv& uv = {}) {
  MeshParts parts = Strip(line, inner, outer, height, covers, uv);
  parts.Append(Strip(line, -outer, -inner, height, covers, uv));
  return parts;
}

void AddWall(engine::Scene& scene, const char* name, const TrackLayout& layout, const CentreLine& line,
             float side) {
  engine::GameObject& wall = Place(scene, name, {});
  MeshParts face = WallFace(line, side, layout.wallHeight);
  wall.AddComponent<engine::MeshCollider>(std::move(face.vertices), std::move(face.triangles));
  Paint(wall, WallSides(line, side, layout.wallHeight, kWallThickness).ToMesh(name), layout.palette.wall, "Wall")
      .sharedMaterial()
      ->setMainTexture(kConcreteTexture);
  const float outer = side + (side > 0 ? kWallThickness : -kWallThickness);
  AddPaint(wall, "Top", Strip(line, std::min(side, outer), std::max(side, outer), layout.wallHeight),
           layout.palette.wallTop);
}

}  // namespace

float WallOffset(const TrackLayout& layout) { return layout.width / 2 + layout.runOff; }

GroundExtent GroundExtentOf(const TrackLayout& layout, const CentreLine& line) {
  engine::Vec3 min{1e9f, 0, 1e9f}, max{-1e9f, 0, -1e9f};
  for (const CentreLinePoint& p : line.points()) {
    min = {std::min(min.x, p.position.x), 0, std::min(min.z, p.position.z)};
    max = {std::max(max.x, p.position.x), 0, std::max(max.z, p.position.z)};
  }
  const engine::Vec3 margin{WallOffset(layout) + kGroundMargin, 0, WallOffset(layout) + kGroundMargin};
  return {min - margin, max + margin};
}

GroundExtent AddTrackSurface(engine::Scene& scene, const TrackLayout& layout, const CentreLine& line) {
  const GroundExtent extent = GroundExtentOf(layout, line);
  MeshParts grid = GroundGrid(extent.min, extent.max, kGroundCell);
  engine::GameObject& ground = Place(scene, "Track Ground", {});
  auto& groundLook = Paint(ground, grid.ToMesh("Ground"), layout.palette.ground, "Ground");
  groundLook.setCastShadows(false);
  groundLook.sharedMaterial()->setMainTexture(layout.palette.groundTexture);
  ground.AddComponent<engine::MeshCollider>(std::move(grid.vertices), std::move(grid.triangles));

  const TrackPalette& colors = layout.palette;
  const float edge = layout.width / 2;
  AddPaint(ground, "Run-off", Strip(line, -WallOffset(layout), WallOffset(layout), kRunOffHeight),
           colors.runOff, colors.runOffTexture);
  const std::vector<float> racingLine = RacingLineOffsets(line);
  const auto asphalt = [&](size_t point, float side, float along) {
    return engine::Vec2{side - racingLine[point] + kAsphaltTileMetres / 2, along};
  };
  AddPaint(ground, "Road", Strip(line, -edge, edge, kRoadHeight, {}, asphalt), colors.road, kAsphaltTexture);
  const auto straight = [&](size_t i) { return !OnCorner(line, i); };
  AddPaint(ground, "Edge Lines",
           BothSides(line, edge - kLineInset - kLineWidth, edge - kLineInset, kMarkHeight, straight),
           colors.line);
  // Kerbs in alternating blocks, one segment of the line long, their crowns along their middles.
  const auto acrossKerb = [&](size_t, float side, float along) {
    return engine::Vec2{std::abs(side) - (edge - kKerbWidth / 2), along};
  };
  for (int colour = 0; colour < 2; ++colour) {
    const auto kerb = [&](size_t i) { return OnCorner(line, i) && static_cast<int>(i % 2) == colour; };
    AddPaint(ground, colour == 0 ? "Kerbs Red" : "Kerbs White",
             BothSides(line, edge - kKerbWidth / 2, edge + kKerbWidth / 2, kMarkHeight, kerb, acrossKerb),
             colour == 0 ? colors.kerbA : colors.kerbB, kKerbTexture);
  }
  AddWall(scene, "Wall Left", layout, line, -WallOffset(layout));
  AddWall(scene, "Wall Right", layout, line, WallOffset(layout));
  return extent;
}

}  // namespace content
