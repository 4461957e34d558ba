#pragma once
// The shadows of moving bodies (the cars, loose props): every mesh below a non-kinematic rigidbody
// is flattened along the sun's direction onto the ground found under the body, and drawn there as
// a see-through dark patch. The stencil buffer lets each pixel be darkened once however many parts
// overlap. Bodies farther from the camera than the quality level's shadow distance cast none, and
// the shadows fade out over the last fifth of it. The scenery's instanced copies (instance_batches.hpp)
// within the shadow distance that cast shadows are flattened the same way onto the flat ground they
// stand on, each kind in one draw.
#include <string>
#include <vector>

#include "backends/gl/gpu_mesh_cache.hpp"
#include "backends/gl/instance_batches.hpp"
#include "backends/gl/shader_program.hpp"
#include "platform/engine/math.hpp"

namespace engine {
class Engine;
}

namespace backends {

// Column-major (m[column][row]): projects points along `toLight` onto the plane through `point`
// with normal `normal`.
engine::Mat4 PlanarShadowMatrix(engine::Vec3 normal, engine::Vec3 point, engine::Vec3 toLight);

class ShadowPass {
 public:
  explicit ShadowPass(const GlApi& gl) : gl_(gl), program_(gl), instanced_(gl) {}

  bool Build(std::string& error);
  // Metres from the camera within which things cast shadows this frame: 0 while shadows are off.
  float reach() const { return drawn_ ? distance_ : 0; }
  // This frame's casters and the ground under each; none when shadows are switched off.
  void Gather(engine::Engine& engine, GpuMeshCache& meshes, engine::Vec3 toSun);
  // Over the opaque scene the camera at `eye` has drawn, with the scenery's shadows after Cull.
  void Draw(const engine::Mat4& viewProjection, engine::Vec3 eye, const std::vector<InstanceBatches::Batch>& scenery);

 private:
  struct Caster {
    const GpuMesh* mesh;
    engine::Mat4 shadowModel;  // flattening times the mesh's own placement
    engine::Vec3 position;     // the body's
  };

  void DrawScenery(const engine::Mat4& viewProjection, const std::vector<InstanceBatches::Batch>& scenery);

  const GlApi& gl_;
  ShaderProgram program_;
  GLint viewProjection_ = -1, model_ = -1, alpha_ = -1;
  ShaderProgram instanced_;  // the same, each copy placed by its instance attributes
  GLint instancedViewProjection_ = -1, instancedFlatten_ = -1, instancedAlpha_ = -1;
  bool drawn_ = false;               // the quality level draws shadows
  engine::Mat4 flattenOnGround_;     // along the sun onto the flat ground the scenery stands on
  std::vector<Caster> casters_;
  float distance_ = 0;
  int stencilValue_ = 0;  // a fresh one per draw, so the stencil needs clearing only when it wraps
};

}  // namespace backends
