/*
 * Latches a drift flag from slide, speed and wheel contact.
 */
#include "platform/vehicle/drift_detector.hpp"

#include <cmath>

namespace vehicle {

void DriftDetector::Update(float dt, float angle, float speedKmh, int groundedWheels) {
  angle_ = angle;
  const float size = std::abs(angle);
  airborne_ = groundedWheels >= 2 ? 0 : airborne_ + dt;
  if (!drifting_) {
    drifting_ = size > onAngle && size < maxAngle && speedKmh > minSpeed && groundedWheels >= 2;
  } else {
    // An angle between the two thresholds, say 0.15, keeps a drift going but cannot start one.
    drifting_ = size >= offAngle && size < maxAngle && speedKmh >= minSpeed && airborne_ < airborneGrace;
  }
}

}  // namespace vehicle
