/*
 * Declares a collider whose shape is given by one radius, 0.5 by default and stored without range
 * checks.
 */
#pragma once
#include "platform/engine/physics/collider.hpp"

namespace engine {

class SphereCollider final : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f) : radius_(radius) {}
  float radius() const { return radius_; }
  void setRadius(float radius);
  ColliderShape shape() const override;

 private:
  float radius_;
};

}  // namespace engine
