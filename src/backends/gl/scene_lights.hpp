#pragma once
// The lights a frame draws with: one sun and, per camera, the few point and spot lights (the
// cars' headlights) that reach nearest to it.
#include <cstddef>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/render/light.hpp"
#include "platform/engine/render/render_settings.hpp"

namespace engine {
class Engine;
}

namespace backends {

inline constexpr size_t kMaxLocalLights = 8;

struct LocalLight {
  engine::Vec3 position;
  float range = 0;
  engine::Color color;  // times the intensity
  bool spot = false;
  engine::Vec3 direction;  // a spot's forward
  float cosHalfAngle = 0;  // of a spot's cone
};

struct SceneLights {
  const engine::Light* sun = nullptr;
  std::vector<const engine::Light*> local;  // every shining point and spot light
};

// The settings' sun while it shines, else the first shining directional light; and the point and
// spot lights that can light anything.
SceneLights GatherLights(engine::Engine& engine, const engine::RenderSettings& settings);
// Up to kMaxLocalLights of `lights`, those whose reach comes closest to `eye` first.
std::vector<LocalLight> NearestLights(const std::vector<const engine::Light*>& lights, engine::Vec3 eye);

}  // namespace backends
