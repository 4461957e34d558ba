#pragma once
// Triangles made from a track's centre line: flat strips beside it (the road, run-off, lines and
// kerbs), the walls along its sides and the ground grid under it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/tracks/centre_line.hpp"
#include "platform/engine/engine.hpp"

namespace content {

// Vertices with their normals and triangles, collected quad by quad.
struct MeshParts {
  std::vector<engine::Vec3> vertices;
  std::vector<engine::Vec3> normals;
  std::vector<uint32_t> triangles;

  // The quad a-b-c-d (in order round its edge), facing `normal`.
  void AddQuad(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Vec3 normal);
  std::shared_ptr<const engine::Mesh> ToMesh(std::string name) const;
};

// Which stretches of the loop a strip covers: the segment from point i to point i + 1, or not.
using SegmentFilter = std::function<bool(size_t segment)>;

// A flat strip `height` above the ground from `fromSide` to `toSide` metres right of the line.
MeshParts Strip(const CentreLine& line, float fromSide, float toSide, float height,
                const SegmentFilter& covers = {});

// The face of a wall `side` metres right of the line (negative: left), facing the road, as
// triangles for a collider.
MeshParts WallFace(const CentreLine& line, float side, float height);
// What the wall looks like: `thickness` metres of it from `side` outwards, its two faces; the top
// is a strip of its own.
MeshParts WallSides(const CentreLine& line, float side, float height, float thickness);

// A flat grid over the rectangle from `min` to `max` (x and z) in cells of about `cell` metres.
MeshParts GroundGrid(engine::Vec3 min, engine::Vec3 max, float cell);

}  // namespace content
