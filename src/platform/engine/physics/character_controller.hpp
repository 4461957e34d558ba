#pragma once
// An upright capsule for someone on foot. Move sweeps it through the world and slides it along what
// it meets: it climbs steps up to stepOffset and slopes up to slopeLimit, and keeps skinWidth clear
// of surfaces. Dynamic bodies it walks into stop it (they are pushed only when they run into it).
// Triggers see it like any other collider. Rotation and scale of its object do not bend the capsule;
// center is rotated with the object.
#include <cstdint>

#include "platform/engine/physics/collider.hpp"

namespace engine {

enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
  return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) != 0;
}

class CharacterController final : public Collider {
 public:
  explicit CharacterController(float radius = 0.5f, float height = 2.0f) : radius_(radius), height_(height) {}

  // Moves by `motion` (metres, world space) as far as the world allows. An inactive controller does
  // not move.
  CollisionFlags Move(Vec3 motion);
  bool isGrounded() const { return HasFlag(flags_, CollisionFlags::Below); }
  CollisionFlags collisionFlags() const { return flags_; }
  // The distance the last Move covered over the time step it was made in.
  Vec3 velocity() const { return velocity_; }

  float radius() const { return radius_; }
  void setRadius(float radius);
  float height() const { return height_; }
  void setHeight(float height);
  float stepOffset() const { return stepOffset_; }
  void setStepOffset(float metres) { stepOffset_ = metres < 0 ? 0 : metres; }
  float slopeLimit() const { return slopeLimit_; }
  void setSlopeLimit(float degrees) { slopeLimit_ = Clamp(degrees, 0, 90); }
  float skinWidth() const { return skinWidth_; }
  void setSkinWidth(float metres) { skinWidth_ = metres < 1e-4f ? 1e-4f : metres; }

  ColliderShape shape() const override;

 private:
  float radius_;
  float height_;
  float stepOffset_ = 0.3f;
  float slopeLimit_ = 45;
  float skinWidth_ = 0.02f;
  CollisionFlags flags_ = CollisionFlags::None;
  Vec3 velocity_;
};

}  // namespace engine
