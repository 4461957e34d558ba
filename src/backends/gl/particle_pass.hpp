#pragma once
// The particles (tyre smoke) of every system in the scene, drawn last over everything else in one
// batch: each particle a soft round billboard facing the camera, lit by the sky's ambient and the
// sun, depth-tested without writing depth and sorted farthest first so that the puffs blend in the
// same order every frame and never flicker.
#include <vector>

#include "backends/gl/effect_batch.hpp"
#include "platform/engine/render/particle_system.hpp"

namespace engine {
class Engine;
class Light;
struct RenderSettings;
}  // namespace engine

namespace backends {

class ParticlePass {
 public:
  ParticlePass(const GlApi& gl, const EffectShader& shader) : gl_(gl), batch_(gl, shader, EffectBatch::Shape::Round) {}

  // This frame's particles as they stand now, lit by the settings' ambient light and `sun` (may be none).
  void Gather(engine::Engine& engine, const engine::RenderSettings& settings, const engine::Light* sun);
  // Facing the camera at `eye` whose right and up are given.
  void Draw(const engine::Mat4& viewProjection, engine::Vec3 eye, engine::Vec3 right, engine::Vec3 up);

 private:
  struct Puff {
    engine::Vec3 position;
    float size;
    engine::Color color;
    float distance;  // from the camera being drawn
  };

  void Add(const engine::ParticleSystem& system);

  const GlApi& gl_;
  EffectBatch batch_;
  std::vector<Puff> puffs_;
  engine::Color light_;
  double now_ = 0;
};

}  // namespace backends
