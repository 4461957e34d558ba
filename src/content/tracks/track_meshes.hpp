#pragma once
// Triangles made from a track's centre line: flat strips beside it (the road, run-off, lines and
// kerbs), the walls along its sides and the ground grid under it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/tracks/centre_line.hpp"
#include "platform/engine/engine.hpp"

namespace content {

// Vertices with their normals, texture coordinates (metres across the surface) and triangles,
// collected quad by quad.
struct MeshParts {
  std::vector<engine::Vec3> vertices;
  std::vector<engine::Vec3> normals;
  std::vector<engine::Vec2> uvs;
  std::vector<uint32_t> triangles;

  // The quad a-b-c-d (in order round its edge), facing `normal`, with a texture coordinate per corner.
  void AddQuad(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Vec3 normal,
               const std::array<engine::Vec2, 4>& uv = {});
  // The triangle a-b-c facing `normal` (flat), with a texture coordinate per corner.
  void AddTriangle(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 normal,
                   const std::array<engine::Vec2, 3>& uv = {});
  // Another's triangles after these.
  void Append(const MeshParts& other);
  std::shared_ptr<const engine::Mesh> ToMesh(std::string name) const;
};

// Which stretches of the loop a strip covers: the segment from point i to point i + 1, or not.
using SegmentFilter = std::function<bool(size_t segment)>;
// A strip's texture coordinate `side` metres right of the line's point number `point`, `along` metres
// round the loop (the loop's length at its end, so the last segment does not run back to 0).
using StripUv = std::function<engine::Vec2(size_t point, float side, float along)>;

// A flat strip `height` above the ground from `fromSide` to `toSide` metres right of the line; its
// texture coordinates are metres right of the line and along it, unless `uv` says otherwise.
MeshParts Strip(const CentreLine& line, float fromSide, float toSide, float height,
                const SegmentFilter& covers = {}, const StripUv& uv = {});

// The face of a wall `side` metres right of the line (negative: left), facing the road, as
// triangles for a collider; its texture coordinates are metres along the loop and up the wall.
MeshParts WallFace(const CentreLine& line, float side, float height);
// What the wall looks like: `thickness` metres of it from `side` outwards, its two faces; the top
// is a strip of its own.
MeshParts WallSides(const CentreLine& line, float side, float height, float thickness);

// A flat grid over the rectangle from `min` to `max` (x and z) in cells of about `cell` metres, its
// texture coordinates the world's x and z.
MeshParts GroundGrid(engine::Vec3 min, engine::Vec3 max, float cell);

}  // namespace content
