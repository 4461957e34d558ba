/*
 * Caps the drive at the tyres' torque and blends that cap away as the slide grows.
 */
#include "platform/vehicle/traction_control.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/math.hpp"

namespace vehicle {

float TractionControl::Limit(float drive, float tyreTorque, float slide) const {
  const float held = std::max(tyreTorque, 0.0f);
  if (!enabled || drive <= held) return drive;
  // A slide of 0.12 between 0.06 and 0.18 gives 0.5.
  const float charge = 1 - engine::Clamp01((std::abs(slide) - letGoFrom) / std::max(letGoTo - letGoFrom, 1e-3f));
  return engine::Lerp(drive, held, charge);
}

}  // namespace vehicle
