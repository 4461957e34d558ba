#pragma once
// The world's record of one enabled rigidbody: its Bullet body, the compound of its parts, and what
// it read from its transform at the last sync.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/physics/internal/body.hpp"
#include "platform/engine/physics/internal/collider_state.hpp"
#include "platform/engine/physics/layers.hpp"

namespace engine::physics_internal {

struct RigidbodyState {
  Rigidbody* rigidbody = nullptr;
  WorldState* world = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> object;
  Body body;
  std::vector<ColliderState*> parts;      // in the compound's child order
  std::vector<ColliderState*> followers;  // triggers riding with the body
  LayerMask partLayers = 0;               // the layers of its parts, so queries can pass it by whole
  Vec3 centerOfMass;                      // in the object's rotated frame
  Vec3 unitInertia = Vec3::One();         // the inertia for 1 kg of this shape
  Vec3 syncedPosition;                    // the transform as the last sync left it
  Quat syncedRotation;
  std::optional<Vec3> targetPosition;
  std::optional<Quat> targetRotation;
  // The body's motion when the step began, for the relative velocity of new contacts.
  Vec3 velocityBefore, angularVelocityBefore, centerBefore;
  bool awakeBefore = false;
  bool holdRebuild = false;  // parts are coming and going in a batch; rebuilt once after
  size_t index = 0;          // in the world's rigidbody list

  bool kinematic() const { return body.motion == Motion::Kinematic; }
};

// Where the Bullet body sits for an object at `position`, `rotation`: on its centre of mass.
btTransform BodyFrame(const RigidbodyState& rb, Vec3 position, Quat rotation);

// The velocity at a world point as the step began; zero for what does not move by itself.
Vec3 VelocityBeforeStep(const Body& body, Vec3 point);

}  // namespace engine::physics_internal
