#pragma once
// The world's record of one enabled collider: its built shape and where it is placed (standing
// alone as its own collision object, or as a part of a rigidbody's compound).
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>

#include "platform/engine/physics/internal/body.hpp"
#include "platform/engine/physics/internal/pose.hpp"
#include "platform/engine/physics/internal/shape_builder.hpp"

namespace engine::physics_internal {

class WorldState;

struct ColliderState {
  Collider* collider = nullptr;
  WorldState* world = nullptr;
  uint64_t id = 0;  // orders contact pairs the same way on every run
  bool controller = false;
  std::unique_ptr<BuiltShape> shape;  // null while unplaced or when the geometry was refused
  // What was last read from the hierarchy: the object's world pose when standing alone (the
  // capsule's frame for a controller), its pose under the rigidbody when a part.
  Pose pose;
  RigidbodyState* partOf = nullptr;
  std::unique_ptr<btCollisionObject> object;  // standing alone
  Body body;
  size_t index = 0;  // in the world's collider list

  bool alone() const { return object != nullptr; }
};

}  // namespace engine::physics_internal
