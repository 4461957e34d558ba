#pragma once
// Shapes uploaded to the GPU once and kept while they are drawn: primitives by kind and size,
// mesh assets while the asset lives. A mesh asset whose data is broken is reported once and not
// drawn.
#include <map>
#include <memory>
#include <tuple>

#include "backends/gl/gl_api.hpp"
#include "backends/gl/mesh_data.hpp"
#include "platform/engine/render/mesh_renderer.hpp"

namespace backends {

// The vertex attributes every program reads a mesh by: 0 position, 1 normal, then its texture
// coordinate; instanced draws add theirs from kFirstInstanceAttribute.
inline constexpr GLuint kUvAttribute = 2;
inline constexpr GLuint kFirstInstanceAttribute = 3;

struct GpuMesh {
  GLuint vertexArray = 0;
  GLuint vertices = 0;
  GLuint indices = 0;
  GLsizei indexCount = 0;
};

class GpuMeshCache {
 public:
  explicit GpuMeshCache(const GlApi& gl) : gl_(gl) {}
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  // nullptr for a shape that cannot be drawn.
  const GpuMesh* Find(const engine::MeshRenderer::Shape& shape);
  // Frees the uploads of mesh assets that no longer exist.
  void DropUnused();

 private:
  struct AssetEntry {
    std::weak_ptr<const engine::Mesh> asset;
    GpuMesh mesh;  // empty when the asset's data is broken
  };
  using PrimitiveKey = std::tuple<engine::PrimitiveKind, float, float, float>;

  const GpuMesh* FindAsset(const std::shared_ptr<const engine::Mesh>& asset);
  GpuMesh Upload(const MeshData& data);
  void Free(GpuMesh& mesh);

  const GlApi& gl_;
  std::map<PrimitiveKey, GpuMesh> primitives_;
  std::map<const engine::Mesh*, AssetEntry> assets_;
};

}  // namespace backends
