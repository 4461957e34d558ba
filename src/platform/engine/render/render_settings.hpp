#pragma once
// Scene-wide look: the sky, ambient light, fog and the sun.
#include <memory>

#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/render/light.hpp"
#include "platform/engine/render/material.hpp"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
  // The sky's material; its floats include "_Rotation" (degrees about y) and "_Exposure".
  std::shared_ptr<Material> skybox;
  Color ambientLight{0.2f, 0.2f, 0.2f, 1};
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogDensity = 0.01f;       // exponential modes
  float fogStartDistance = 0;     // linear mode
  float fogEndDistance = 300;     // linear mode
  // The directional light the sky follows; reads empty once that light is destroyed.
  Handle<Light> sun;
};

}  // namespace engine
