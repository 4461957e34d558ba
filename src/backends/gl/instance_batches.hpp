#pragma once
// The scenery's instanced meshes on the GPU: for each engine::MeshInstances, the placements, normal
// matrices and tints of those of its copies a camera sees, in one buffer beside its mesh's, so that a
// kind of scenery costs one draw a frame and its copies behind the camera or past their draw distance
// cost the software rasteriser's vertex stage nothing. What each copy sends is worked out when the
// copies change; the buffer is freed once the component is gone.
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
    GLsizei count;        // copies in view, after Cull
    GLsizei shadowCount;  // the first of them, within the shadows' reach
    engine::Color color;
    engine::Vec3 emission;
    TexturedSurface surface;
    bool castShadows;
    const engine::MeshInstances* source;
  };

  explicit InstanceBatches(const GlApi& gl) : gl_(gl) {}
  ~InstanceBatches();
  InstanceBatches(const InstanceBatches&) = delete;
  InstanceBatches& operator=(const InstanceBatches&) = delete;

  // This frame's active components with copies to draw.
  void Gather(engine::Engine& engine, GpuMeshCache& meshes, const SurfaceOf& surfaceOf);
  // Sends each batch the copies the camera at `eye` sees through `viewProjection`, those within
  // `shadowReach` metres of it first (0: none cast shadows).
  void Cull(const engine::Mat4& viewProjection, engine::Vec3 eye, float shadowReach);
  const std::vector<Batch>& batches() const { return batches_; }

 private:
  struct Bounds {
    engine::Vec3 centre;
    float radius;
  };
  struct Entry {
    GLuint vertexArray = 0;
    GLuint instances = 0;
    uint64_t version = 0;
    const GpuMesh* mesh = nullptr;
    bool seen = false;
    std::vector<float> copies;   // what each copy sends, one after another
    std::vector<Bounds> bounds;  // each copy's sphere in the world
  };
  void Upload(Entry& entry, const engine::MeshInstances& source, const GpuMesh& mesh);
  void Free(Entry& entry);

  const GlApi& gl_;
  std::map<const engine::MeshInstances*, Entry> entries_;
  std::vector<Batch> batches_;
  std::vector<float> visible_, farther_;  // scratch: the copies in view, near and beyond the shadows' reach
};

}  // namespace backends
