/*
 * Derives the wheel's centre from its compression: 0.2 m of travel at 0.25 puts it 0.15 m below
 * the mount.
 */
#include "platform/vehicle/wheel_collider.hpp"

namespace vehicle {

engine::Vec3 WheelCollider::wheelCenter() const {
  const engine::Transform& t = transform();
  return t.position() - t.up() * (suspensionDistance * (1 - compression_));
}

}  // namespace vehicle
