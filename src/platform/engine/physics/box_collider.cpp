/*
 * Passes size changes on to the physics world and describes the box for shape building.
 */
#include "platform/engine/physics/box_collider.hpp"

namespace engine {

void BoxCollider::setSize(Vec3 size) {
  size_ = size;
  ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.size = size_;
  return s;
}

}  // namespace engine
