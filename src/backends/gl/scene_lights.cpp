/*
 * Picks lights in two steps: GatherLights walks the scene for the sun and all usable local lights,
 * then NearestLights cuts that list down for one eye position and turns it into plain shader
 * values. SceneLights holds raw pointers, so the lights must outlive its use.
 */
#include "backends/gl/scene_lights.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/runtime.hpp"

namespace backends {

namespace {

bool Shines(const engine::Light& light) { return light.isActiveAndEnabled() && light.intensity() > 0; }

// Distance to the edge of the light's range, negative inside it. A light 30 away with range 25
// gives 5 and beats one 10 away with range 2, which gives 8.
float ReachDistance(const engine::Light& light, engine::Vec3 eye) {
  return engine::Distance(light.transform().position(), eye) - light.range();
}

}  // namespace

SceneLights GatherLights(engine::Engine& engine, const engine::RenderSettings& settings) {
  SceneLights lights;
  if (const engine::Light* sun = settings.sun.get(); sun && Shines(*sun)) lights.sun = sun;
  for (const engine::Light* light : engine.FindAll<engine::Light>()) {
    if (!Shines(*light)) continue;
    if (light->type() == engine::LightType::Directional) {
      if (!lights.sun) lights.sun = light;
    } else if (light->range() > 0) {
      lights.local.push_back(light);
    }
  }
  return lights;
}

std::vector<LocalLight> NearestLights(const std::vector<const engine::Light*>& lights, engine::Vec3 eye) {
  std::vector<const engine::Light*> nearest = lights;
  const size_t kept = std::min(nearest.size(), kMaxLocalLights);
  // Only the first `kept` entries end up sorted; the rest are not read.
  std::partial_sort(nearest.begin(), nearest.begin() + static_cast<std::ptrdiff_t>(kept), nearest.end(),
                    [&](const engine::Light* a, const engine::Light* b) {
                      return ReachDistance(*a, eye) < ReachDistance(*b, eye);
                    });
  std::vector<LocalLight> out;
  for (size_t i = 0; i < kept; ++i) {
    const engine::Light& light = *nearest[i];
    // The shader compares cosines, so a 60 degree cone is stored as cos(30°), about 0.866.
    out.push_back({light.transform().position(), light.range(), light.color() * light.intensity(),
                   light.type() == engine::LightType::Spot, light.transform().forward(),
                   std::cos(light.spotAngle() * 0.5f * engine::kDegToRad)});
  }
  return out;
}

}  // namespace backends
