#pragma once
// The scenery's instanced meshes on the GPU: for each engine::MeshInstances, its copies' placements,
// normal matrices and tints in one buffer beside its mesh's, sent again only when they change and
// freed once the component is gone, so that a kind of scenery costs one draw a frame.
#include <functional>
#include <map>
#include <vector>

#include "backends/gl/gpu_mesh_cache.hpp"
#include "backends/gl/texture_cache.hpp"
#include "platform/engine/render/mesh_instances.hpp"

namespace engine {
class Engine;
}

namespace backends {

class InstanceBatches {
 public:
  using SurfaceOf = std::function<TexturedSurface(const engine::Material*, const engine::MeshRenderer::Shape&)>;
  struct Batch {
    GLuint vertexArray;
    GLsizei indexCount;
    GLsizei count;  // copies
    engine::Color color;
    engine::Vec3 emission;
    TexturedSurface surface;
    const engine::MeshInstances* source;
  };

  explicit InstanceBatches(const GlApi& gl) : gl_(gl) {}
  ~InstanceBatches();
  InstanceBatches(const InstanceBatches&) = delete;
  InstanceBatches& operator=(const InstanceBatches&) = delete;

  // This frame's active components with copies to draw.
  void Gather(engine::Engine& engine, GpuMeshCache& meshes, const SurfaceOf& surfaceOf);
  const std::vector<Batch>& batches() const { return batches_; }

 private:
  struct Entry {
    GLuint vertexArray = 0;
    GLuint instances = 0;
    uint64_t version = 0;
    const GpuMesh* mesh = nullptr;
    bool seen = false;
  };
  void Upload(Entry& entry, const engine::MeshInstances& source, const GpuMesh& mesh);
  void Free(Entry& entry);

  const GlApi& gl_;
  std::map<const engine::MeshInstances*, Entry> entries_;
  std::vector<Batch> batches_;
};

}  // namespace backends
