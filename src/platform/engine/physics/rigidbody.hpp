#pragma once
// A body the physics world moves. Its colliders are the solid colliders on its object and on
// children that have no rigidbody of their own; together they give the mass its shape.
//
// After every physics step a dynamic body writes its object's transform. A script may move the
// object as well: a transform that changed since the last step is read as a teleport (velocities are
// kept). A kinematic body is moved only by its transform, MovePosition and MoveRotation; the last
// two give it the velocity of the move, so it pushes what it meets. A dynamic body belongs at the
// root of the hierarchy or under objects that do not move.
#include <cstdint>
#include <optional>

#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"

namespace engine {

namespace physics_internal {
class WorldState;
struct RigidbodyState;
}  // namespace physics_internal

enum class ForceMode : uint8_t {
  Force,           // N, over the next step
  Acceleration,    // m/s², over the next step, whatever the mass
  Impulse,         // N s, at once
  VelocityChange,  // m/s, at once, whatever the mass
};

enum class RigidbodyConstraints : uint8_t {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePositionZ = 4,
  FreezeRotationX = 8,
  FreezeRotationY = 16,
  FreezeRotationZ = 32,
  FreezePosition = 7,
  FreezeRotation = 56,
  FreezeAll = 63,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints c) {
  return (static_cast<uint8_t>(set) & static_cast<uint8_t>(c)) == static_cast<uint8_t>(c);
}

class Rigidbody final : public Component {
 public:
  Rigidbody() = default;
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void setMass(float kilograms);
  Vec3 velocity() const;
  void setVelocity(Vec3 metresPerSecond);
  // Radians per second about each world axis.
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 radiansPerSecond);

  bool isKinematic() const { return kinematic_; }
  void setIsKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  // Speed decays as exp(-drag * t) on top of everything else.
  float drag() const { return drag_; }
  void setDrag(float perSecond);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float perSecond);
  RigidbodyConstraints constraints() const { return constraints_; }
  void setConstraints(RigidbodyConstraints constraints);

  // In the object's rotated frame, metres (the object's scale does not apply). Worked out from the
  // colliders until set by hand.
  Vec3 centerOfMass() const;
  void setCenterOfMass(Vec3 local);
  void ResetCenterOfMass();
  Vec3 worldCenterOfMass() const;

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);
  // Velocity of the body at a point in the world, spin included.
  Vec3 GetPointVelocity(Vec3 worldPoint) const;

  // Where the body should be at the end of the next step: a kinematic body travels there, a dynamic
  // one is put there.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class physics_internal::WorldState;

  physics_internal::RigidbodyState* state_ = nullptr;  // set while the body is in a world
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  std::optional<Vec3> centerOfMass_;  // set by hand
  Vec3 velocity_;                     // kept while out of the world
  Vec3 angularVelocity_;
};

}  // namespace engine
