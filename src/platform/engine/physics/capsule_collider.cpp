/*
 * Keeps a capsule's dimensions and notifies the world after storing each change, so a rebuild that
 * calls shape() reads the new value.
 */
#include "platform/engine/physics/capsule_collider.hpp"

namespace engine {

void CapsuleCollider::setRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::setDirection(Axis direction) {
  direction_ = direction;
  ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.radius = radius_;
  s.height = height_;
  // The enum values match the axis numbering of ColliderShape, so Z becomes 2.
  s.axis = static_cast<int>(direction_);
  return s;
}

}  // namespace engine
