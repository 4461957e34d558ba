#pragma once
// What the procedural sky draws with, read from the scene's render settings: the sky material's
// "_Rotation" (degrees about y; clouds and a sun without a light turn with it) and "_Exposure"
// (brightness, 1 when unset), and the sun's place and colour from the sun light when there is one.
#include "platform/engine/math.hpp"
#include "platform/engine/render/light.hpp"
#include "platform/engine/render/render_settings.hpp"

namespace backends {

struct SkyParameters {
  float rotationDegrees = 0;  // 0 up to 360
  float exposure = 1;         // 0 up to kMaxSkyExposure
  engine::Vec3 sunDirection;  // unit length, towards the sun
  engine::Color sunColor;     // the light's colour times its intensity
};

inline constexpr float kMaxSkyExposure = 8;

// `sun` is the scene's directional light, or nullptr for a sky without one.
SkyParameters SkyFor(const engine::RenderSettings& settings, const engine::Light* sun);

}  // namespace backends
