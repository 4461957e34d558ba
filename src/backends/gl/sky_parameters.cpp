/*
 * Turns the scene's sky material and optional sun light into the plain numbers the sky is drawn
 * with. The rotation is settled first, because a sky without a light adds it to the default sun's
 * azimuth.
 */
#include "backends/gl/sky_parameters.hpp"

#include <cmath>

#include "platform/engine/object.hpp"

namespace backends {

namespace {

// Where the sun sits in an unturned sky that no light places: low in the south-west.
constexpr float kDefaultSunElevation = 35;
constexpr float kDefaultSunAzimuth = 210;
constexpr engine::Color kDefaultSunColor{1.0f, 0.95f, 0.85f, 1};

}  // namespace

SkyParameters SkyFor(const engine::RenderSettings& settings, const engine::Light* sun) {
  SkyParameters sky;
  if (const engine::Material* material = settings.skybox.get()) {
    // A NaN or infinite rotation leaves the default of 0.
    if (std::isfinite(material->GetFloat(engine::kSkyRotationProperty)))
      sky.rotationDegrees = engine::Wrap360(material->GetFloat(engine::kSkyRotationProperty));
    if (material->HasProperty(engine::kSkyExposureProperty)) {
      const float exposure = material->GetFloat(engine::kSkyExposureProperty);
      // Clamping would not catch a NaN, so non-finite values fall back to 1 first.
      sky.exposure = std::isfinite(exposure) ? engine::Clamp(exposure, 0, kMaxSkyExposure) : 1;
    }
  }
  if (sun) {
    // The light shines along its forward axis, so the way towards the sun is the opposite.
    sky.sunDirection = -sun->transform().forward();
    sky.sunColor = sun->color() * sun->intensity();
  } else {
    const engine::Quat place =
        engine::Quat::Euler(-kDefaultSunElevation, kDefaultSunAzimuth + sky.rotationDegrees, 0);
    sky.sunDirection = place * engine::Vec3::Forward();
    sky.sunColor = kDefaultSunColor;
  }
  sky.sunColor.a = 1;
  return sky;
}

}  // namespace backends
