/*
 * Turns a sampled centre line into lists of triangles. Strip, WallFace and WallSides walk the loop
 * through EachSegment, set points beside it with Side and hand one quad per covered segment to
 * MeshParts::AddQuad, which gives it vertices of its own. GroundGrid ignores the line and fills
 * the arrays itself, with vertices shared between cells. Vertices, normals and uvs must keep equal
 * lengths, since one index reads all three.
 */
#include "content/tracks/track_meshes.hpp"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

// The offset follows the point's own direction, so two neighbouring segments compute the same edge
// at the point they share and leave no gap between their quads.
engine::Vec3 Side(const CentreLinePoint& p, float side, float height) {
  return p.position + RightOf(p.forward) * side + engine::Vec3{0, height, 0};
}

// Calls `quad` with the numbers of the near and far points of every covered segment of the loop and
// how far round the loop each lies (the far one of the last segment at the loop's length, not at 0).
template <class Quad>
void EachSegment(const CentreLine& line, const SegmentFilter& covers, Quad quad) {
  const auto& points = line.points();
  for (size_t i = 0; i < points.size(); ++i) {
    // An empty filter means the whole loop; it is tested first because calling an empty
    // std::function throws.
    if (covers && !covers(i)) continue;
    // With 4 points the pairs are 0-1, 1-2, 2-3 and 3-0: the last one closes the loop.
    const bool last = i + 1 == points.size();
    quad(i, last ? 0 : i + 1, points[i].along, last ? line.length() : points[i + 1].along);
  }
}

}  // namespace

// The corners must run round the edge, because both triangles share the diagonal a-c; the
// direction round does not matter, as the normal settles the winding. For a = (0,0,0), b =
// (0,0,1), c = (1,0,1) the cross product is (0,1,0), so with an upward normal the given order
// stays.
void MeshParts::AddQuad(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Vec3 normal,
                        const std::array<engine::Vec2, 4>& uv) {
  // Taken before the insert, so that it is the number of the first new vertex.
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c, d});
  normals.insert(normals.end(), 4, normal);
  uvs.insert(uvs.end(), uv.begin(), uv.end());
  // Clockwise seen from the front: the cross product of the first two edges points at the viewer.
  if (Dot(Cross(b - a, c - a), normal) >= 0)
    triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  else
    triangles.insert(triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

void MeshParts::AddTriangle(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 normal,
                            const std::array<engine::Vec2, 3>& uv) {
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  normals.insert(normals.end(), 3, normal);
  uvs.insert(uvs.end(), uv.begin(), uv.end());
  if (Dot(Cross(b - a, c - a), normal) >= 0)
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
  else
    triangles.insert(triangles.end(), {base, base + 2, base + 1});
}

// The other's indices count from its own first vertex, so they shift by the number already here:
// after 4 vertices, its index 2 becomes 6. `other` must be a different object, since a vector
// cannot insert its own range.
void MeshParts::Append(const MeshParts& other) {
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  normals.insert(normals.end(), other.normals.begin(), other.normals.end());
  uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
  for (uint32_t index : other.triangles) triangles.push_back(base + index);
}

// Copies the arrays, so the parts can still be extended or turned into another mesh afterwards.
std::shared_ptr<const engine::Mesh> MeshParts::ToMesh(std::string name) const {
  return std::make_shared<const engine::Mesh>(std::move(name), vertices, triangles, normals, uvs);
}

MeshParts Strip(const CentreLine& line, float fromSide, float toSide, float height,
                const SegmentFilter& covers, const StripUv& uv) {
  MeshParts parts;
  // A custom `uv` should take its distance from `along`, not from the point number: at the loop's
  // end it gets point 0 together with the full length.
  const StripUv at = uv ? uv : [](size_t, float side, float along) { return engine::Vec2{side, along}; };
  const auto& points = line.points();
  EachSegment(line, covers, [&](size_t i, size_t j, float pAlong, float qAlong) {
    const CentreLinePoint &p = points[i], &q = points[j];
    parts.AddQuad(Side(p, fromSide, height), Side(q, fromSide, height), Side(q, toSide, height),
                  Side(p, toSide, height), engine::Vec3::Up(),
                  {at(i, fromSide, pAlong), at(j, fromSide, qAlong), at(j, toSide, qAlong), at(i, toSide, pAlong)});
  });
  return parts;
}

MeshParts WallFace(const CentreLine& line, float side, float height) {
  MeshParts parts;
  const auto& points = line.points();
  EachSegment(line, {}, [&](size_t i, size_t j, float pAlong, float qAlong) {
    const CentreLinePoint &p = points[i], &q = points[j];
    // One normal per quad, taken at its near point, so each segment is shaded flat.
    const engine::Vec3 towardsRoad = RightOf(p.forward) * (side > 0 ? -1.0f : 1.0f);
    parts.AddQuad(Side(p, side, 0), Side(q, side, 0), Side(q, side, height), Side(p, side, height),
                  towardsRoad, {engine::Vec2{pAlong, 0}, {qAlong, 0}, {qAlong, height}, {pAlong, height}});
  });
  return parts;
}

MeshParts WallSides(const CentreLine& line, float side, float height, float thickness) {
  // Thickness grows away from the road on both sides: with 0.5 m, a wall at 9 reaches 9.5 and one
  // at -9 reaches -9.5.
  const float outer = side + (side > 0 ? thickness : -thickness);
  MeshParts parts = WallFace(line, side, height);
  const auto& points = line.points();
  EachSegment(line, {}, [&](size_t i, size_t j, float pAlong, float qAlong) {
    const CentreLinePoint &p = points[i], &q = points[j];
    const engine::Vec3 away = RightOf(p.forward) * (side > 0 ? 1.0f : -1.0f);
    parts.AddQuad(Side(p, outer, 0), Side(q, outer, 0), Side(q, outer, height), Side(p, outer, height), away,
                  {engine::Vec2{pAlong, 0}, {qAlong, 0}, {qAlong, height}, {pAlong, height}});
  });
  return parts;
}

MeshParts GroundGrid(engine::Vec3 min, engine::Vec3 max, float cell) {
  MeshParts parts;
  // Rounding up and then dividing the span evenly makes the grid end exactly at `max`: 100 m in
  // cells of 30 gives 4 cells of 25 m. `cell` must be above 0.
  const int nx = std::max(1, static_cast<int>(std::ceil((max.x - min.x) / cell)));
  const int nz = std::max(1, static_cast<int>(std::ceil((max.z - min.z) / cell)));
  const float dx = (max.x - min.x) / static_cast<float>(nx), dz = (max.z - min.z) / static_cast<float>(nz);
  for (int z = 0; z <= nz; ++z)
    for (int x = 0; x <= nx; ++x) {
      const float wx = min.x + static_cast<float>(x) * dx, wz = min.z + static_cast<float>(z) * dz;
      parts.vertices.push_back({wx, 0, wz});
      parts.normals.push_back(engine::Vec3::Up());
      parts.uvs.push_back({wx, wz});
    }
  // Vertices lie row by row along x, nx + 1 to a row: with nx = 4, the vertex (1, 2) is number 2 *
  // 5 + 1 = 11.
  const auto at = [nx](int x, int z) { return static_cast<uint32_t>(z * (nx + 1) + x); };
  // The winding is written out here instead of tested as in AddQuad; it faces up as long as `max`
  // exceeds `min` on both axes.
  for (int z = 0; z < nz; ++z)
    for (int x = 0; x < nx; ++x)
      parts.triangles.insert(parts.triangles.end(), {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z),
                                                     at(x, z + 1), at(x + 1, z + 1)});
  return parts;
}

}  // namespace content
