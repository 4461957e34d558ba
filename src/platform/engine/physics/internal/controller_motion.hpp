#pragma once
// Collide and slide for the walking capsule: up by the step height, across with sliding, then
// back down to the ground.
#include "platform/engine/physics/character_controller.hpp"
#include "platform/engine/physics/internal/world_state.hpp"

namespace engine::physics_internal {

struct ControllerLimits {
  float stepOffset = 0;
  float slopeLimit = 45;  // degrees
  float skinWidth = 0.02f;
  bool grounded = false;  // at the end of the last move; only a walker on the ground steps up
};

struct ControllerMove {
  Vec3 center;
  CollisionFlags flags = CollisionFlags::None;
};

ControllerMove MoveController(const WorldState& world, const ColliderState& self, Vec3 start, Vec3 motion,
                              const ControllerLimits& limits);

}  // namespace engine::physics_internal
