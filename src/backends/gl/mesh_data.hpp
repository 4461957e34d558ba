#pragma once
// Triangles ready for the GPU: positions, one normal per vertex and three indices per triangle,
// clockwise seen from the front as the engine's meshes are. Primitives are built here from their
// kind and measurements; mesh assets are checked and given normals when they have none.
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
  std::vector<uint32_t> indices;
};

// Segments around the round primitives, and rings from pole to pole.
inline constexpr uint32_t kRoundSegments = 24;
inline constexpr uint32_t kSphereRings = 16;

MeshData BuildPrimitive(const engine::Primitive& primitive);
// Nothing, with `error` saying what is wrong, when the triangles do not fit the vertices.
std::optional<MeshData> BuildFromMesh(const engine::Mesh& mesh, std::string& error);

}  // namespace backends
