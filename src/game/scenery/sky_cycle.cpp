/*
 * Stateless helpers: the caller owns the angle and the phase.
 */
#include "game/scenery/sky_cycle.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"

void TurnSky(engine::Material* sky, float& elapsed, float degreesPerSecond, float timeScale, float seconds) {
  // Advances even without a sky, so a later one picks up the current angle.
  elapsed += seconds * degreesPerSecond;
  if (sky) sky->SetFloat(engine::kSkyRotationProperty, timeScale * elapsed);
}

float DaylightLevel(float phase) { return engine::Clamp(std::sin(phase), kNightLevel, 1); }
