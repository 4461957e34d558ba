#pragma once
#include "platform/engine/physics/collider.hpp"

namespace engine {

// A capsule along one local axis; height runs end to end, caps included.
class CapsuleCollider final : public Collider {
 public:
  enum class Axis : uint8_t { X = 0, Y = 1, Z = 2 };
  explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, Axis direction = Axis::Y)
      : radius_(radius), height_(height), direction_(direction) {}

  float radius() const { return radius_; }
  void setRadius(float radius);
  float height() const { return height_; }
  void setHeight(float height);
  Axis direction() const { return direction_; }
  void setDirection(Axis direction);
  ColliderShape shape() const override;

 private:
  float radius_;
  float height_;
  Axis direction_;
};

}  // namespace engine
