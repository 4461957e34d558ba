/*
 * Leads from Bullet collision objects back to the engine's bodies and colliders through user
 * pointers, and works out body placement and point velocities around the centre of mass.
 */
#include "platform/engine/physics/internal/body.hpp"

#include "platform/engine/physics/internal/bullet_math.hpp"
#include "platform/engine/physics/internal/rigidbody_state.hpp"

namespace engine::physics_internal {

const Body* BodyOf(const btCollisionObject* object) {
  return object ? static_cast<const Body*>(object->getUserPointer()) : nullptr;
}

ColliderState* ColliderAt(const Body& body, int childIndex) {
  // Tested first because a trigger riding with a body has a rigidbody too, yet is no child of its
  // compound.
  if (body.collider) return body.collider;
  if (!body.rigidbody) return nullptr;
  const btCompoundShape& compound = *body.rigidbody->compound;
  if (childIndex < 0 || childIndex >= compound.getNumChildShapes()) return nullptr;
  return static_cast<ColliderState*>(compound.getChildShape(childIndex)->getUserPointer());
}

btTransform BodyFrame(const RigidbodyState& rb, Vec3 position, Quat rotation) {
  // Bullet places a body by its centre of mass, so the local offset is rotated into world space
  // first.
  return ToBt(position + rotation * rb.centerOfMass, rotation);
}

Vec3 VelocityBeforeStep(const Body& body, Vec3 point) {
  if (!body.rigidbody || body.trigger) return {};
  const RigidbodyState& rb = *body.rigidbody;
  // With a spin of 2 rad/s about y, a point 3 m along x from the centre gains (0, 0, -6).
  return rb.velocityBefore + Cross(rb.angularVelocityBefore, point - rb.centerBefore);
}

}  // namespace engine::physics_internal
