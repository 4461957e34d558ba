/*
 * Turns a requested motion into a swept move of an upright capsule, then writes the outcome to the
 * transform, the world's frame and the stored flags and velocity. Grounding comes from the flags
 * of the previous Move, and decides whether this one may climb steps.
 */
#include "platform/engine/physics/character_controller.hpp"

#include "platform/engine/physics/internal/controller_motion.hpp"
#include "platform/engine/runtime.hpp"

namespace engine {

CollisionFlags CharacterController::Move(Vec3 motion) {
  physics_internal::ColliderState* cs = state();
  if (!cs || !IsFinite(motion)) return CollisionFlags::None;
  Transform& t = transform();
  const Vec3 start = t.position() + t.rotation() * center();
  const physics_internal::ControllerLimits limits{stepOffset_, slopeLimit_, skinWidth_, isGrounded()};
  const auto move = physics_internal::MoveController(*cs->world, *cs, start, motion, limits);
  // Applying only the change in centre keeps the rotated centre offset out of the position.
  t.setPosition(t.position() + (move.center - start));
  cs->world->SetControllerFrame(*cs, move.center);
  flags_ = move.flags;
  const float dt = engine().time().deltaTime();
  // Uses the distance covered, not the one requested: 0.1 m in 0.02 s gives 5 m/s.
  velocity_ = dt > 0 ? (move.center - start) / dt : Vec3::Zero();
  return flags_;
}

void CharacterController::setRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CharacterController::setHeight(float height) {
  height_ = height;
  ShapeChanged();
}

ColliderShape CharacterController::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.radius = radius_;
  s.height = height_;
  s.axis = 1;
  return s;
}

}  // namespace engine
