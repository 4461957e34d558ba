/*
 * Combines a wheel's two slips into one speed.
 */
#include "platform/vehicle/tyre_slide.hpp"

#include <cmath>

#include "platform/vehicle/wheel_collider.hpp"

namespace vehicle {
namespace {

constexpr float kForwardSlipShare = 0.5f;

}  // namespace

float TyreSlideSpeed(const WheelCollider& wheel) {
  if (!wheel.isGrounded()) return 0;
  // Slips of 3 sideways and 8 forward give hypot(3, 4) = 5.
  return std::hypot(wheel.sidewaysSlip(), kForwardSlipShare * wheel.forwardSlip());
}

}  // namespace vehicle
