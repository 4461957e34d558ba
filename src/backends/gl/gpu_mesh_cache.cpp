#include "backends/gl/gpu_mesh_cache.hpp"

#include <string>

#include "platform/engine/log.hpp"

namespace backends {

GpuMeshCache::~GpuMeshCache() {
  for (auto& [key, mesh] : primitives_) Free(mesh);
  for (auto& [key, entry] : assets_) Free(entry.mesh);
}

const GpuMesh* GpuMeshCache::Find(const engine::MeshRenderer::Shape& shape) {
  if (const auto* asset = std::get_if<std::shared_ptr<const engine::Mesh>>(&shape))
    return *asset ? FindAsset(*asset) : nullptr;
  const auto& primitive = std::get<engine::Primitive>(shape);
  // Sizes are compared exactly, so boxes 1 and 1.001 wide get separate uploads, both kept until
  // the destructor.
  const PrimitiveKey key{primitive.kind, primitive.size.x, primitive.size.y, primitive.size.z};
  auto it = primitives_.find(key);
  if (it == primitives_.end()) it = primitives_.emplace(key, Upload(BuildPrimitive(primitive))).first;
  return &it->second;
}

const GpuMesh* GpuMeshCache::FindAsset(const std::shared_ptr<const engine::Mesh>& asset) {
  auto it = assets_.find(asset.get());
  // A new asset may reuse a dead one's address.
  if (it != assets_.end() && it->second.asset.expired()) {
    Free(it->second.mesh);
    assets_.erase(it);
    it = assets_.end();
  }
  if (it == assets_.end()) {
    AssetEntry entry{asset, {}};
    std::string error;
    if (auto data = BuildFromMesh(*asset, error))
      entry.mesh = Upload(*data);
    else
      engine::Log().Error("The renderer cannot draw " + error + "; renderers using it are skipped");
    // Broken data is stored too, with an index count of 0, so later lookups return nullptr without
    // building or logging again.
    it = assets_.emplace(asset.get(), entry).first;
  }
  return it->second.mesh.indexCount > 0 ? &it->second.mesh : nullptr;
}

void GpuMeshCache::DropUnused() {
  for (auto it = assets_.begin(); it != assets_.end();) {
    if (!it->second.asset.expired()) {
      ++it;
      continue;
    }
    Free(it->second.mesh);
    it = assets_.erase(it);
  }
}

GpuMesh GpuMeshCache::Upload(const MeshData& data) {
  GpuMesh mesh;
  if (data.indices.empty()) return mesh;
  std::vector<float> interleaved;
  interleaved.reserve(data.positions.size() * 8);
  for (size_t i = 0; i < data.positions.size(); ++i) {
    const engine::Vec3 p = data.positions[i], n = data.normals[i];
    const engine::Vec2 uv = i < data.uvs.size() ? data.uvs[i] : engine::Vec2{};
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  gl_.GenVertexArrays(1, &mesh.vertexArray);
  gl_.BindVertexArray(mesh.vertexArray);
  gl_.GenBuffers(1, &mesh.vertices);
  gl_.BindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
  gl_.GenBuffers(1, &mesh.indices);
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
  constexpr GLsizei kStride = 8 * sizeof(float);
  gl_.EnableVertexAttribArray(0);
  gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
  gl_.EnableVertexAttribArray(1);
  gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
  gl_.EnableVertexAttribArray(kUvAttribute);
  gl_.VertexAttribPointer(kUvAttribute, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
  gl_.BindVertexArray(0);
  mesh.indexCount = static_cast<GLsizei>(data.indices.size());
  return mesh;
}

void GpuMeshCache::Free(GpuMesh& mesh) {
  if (mesh.vertexArray) gl_.DeleteVertexArrays(1, &mesh.vertexArray);
  if (mesh.vertices) gl_.DeleteBuffers(1, &mesh.vertices);
  if (mesh.indices) gl_.DeleteBuffers(1, &mesh.indices);
  mesh = {};
}

}  // namespace backends
