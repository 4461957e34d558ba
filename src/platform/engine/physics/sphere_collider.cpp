/*
 * Describes the collider as a sphere of the stored radius and calls ShapeChanged after each
 * setRadius.
 */
#include "platform/engine/physics/sphere_collider.hpp"

namespace engine {

void SphereCollider::setRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.radius = radius_;
  return s;
}

}  // namespace engine
