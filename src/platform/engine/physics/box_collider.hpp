/*
 * Holds a box's size, one unit along each axis by default, and yields it as collider geometry.
 */
#pragma once
#include "platform/engine/physics/collider.hpp"

namespace engine {

class BoxCollider final : public Collider {
 public:
  explicit BoxCollider(Vec3 size = Vec3::One()) : size_(size) {}
  Vec3 size() const { return size_; }
  void setSize(Vec3 size);
  ColliderShape shape() const override;

 private:
  Vec3 size_;
};

}  // namespace engine
