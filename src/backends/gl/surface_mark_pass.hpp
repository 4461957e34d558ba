#pragma once
// The surface marks (skid marks) of every system in the scene, drawn over the opaque scene in one
// batch: blended, depth-tested without writing depth, and pulled a little towards the eye so that
// they lie on the road rather than in it.
#include "backends/gl/effect_batch.hpp"

namespace engine {
class Engine;
class SurfaceMarks;
}  // namespace engine

namespace backends {

class SurfaceMarkPass {
 public:
  SurfaceMarkPass(const GlApi& gl, const EffectShader& shader) : gl_(gl), batch_(gl, shader, EffectBatch::Shape::Strip) {}

  // This frame's marks, as they stand now.
  void Gather(engine::Engine& engine);
  void Draw(const engine::Mat4& viewProjection);

 private:
  void Add(const engine::SurfaceMarks& system, double now);

  const GlApi& gl_;
  EffectBatch batch_;
};

}  // namespace backends
