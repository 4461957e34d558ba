#pragma once
// Triangles ready for the GPU: positions, one normal and one texture coordinate per vertex and three
// indices per triangle, clockwise seen from the front as the engine's meshes are. Primitives are built
// here from their kind and measurements, with texture coordinates in metres across each face (round
// sides: round the side and up it); mesh assets are checked and given normals when they have none,
// and coordinates of 0 when they have none.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/render/mesh.hpp"

namespace backends {

struct MeshData {
  std::vector<engine::Vec3> positions;
  std::vector<engine::Vec3> normals;
  std::vector<engine::Vec2> uvs;
  std::vector<uint32_t> indices;
};

// Segments around the round primitives, and rings from pole to pole.
inline constexpr uint32_t kRoundSegments = 24;
inline constexpr uint32_t kSphereRings = 16;

MeshData BuildPrimitive(const engine::Primitive& primitive);
// Nothing, with `error` saying what is wrong, when the triangles do not fit the vertices.
std::optional<MeshData> BuildFromMesh(const engine::Mesh& mesh, std::string& error);

}  // namespace backends
