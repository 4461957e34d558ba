#pragma once
// Where someone getting out of a car may stand: on walkable ground beside it, with room for their
// capsule from the ground up and nothing solid between the seat and the spot.
#include <optional>

#include "platform/engine/math.hpp"

namespace engine {
class PhysicsWorld;
class Transform;
}  // namespace engine

namespace enterexit {

struct WalkerShape {
  float radius = 0.4f;   // m
  float height = 1.8f;   // m, feet to crown
  float slopeLimit = 45; // degrees of ground the walker may stand on
};

// The point under the walker's feet at the first spot beside the car that has room (the driver's
// door, the other door, behind, ahead, then the same further out), or nothing when the car is
// boxed in (walls on every side, a drop, a roof overhead). `halfSize` is half the car's body
// (width, height, length). The walker's column is swept down from high above the spot, so a spot
// inside a building, under a ramp or on a roof is refused; triggers and the car's own colliders
// are looked through; the ground must lie within a step or so of the car's wheels.
std::optional<engine::Vec3> FindExitSpot(engine::PhysicsWorld& world, const engine::Transform& car,
                                         engine::Vec3 halfSize, const WalkerShape& walker);

}  // namespace enterexit
