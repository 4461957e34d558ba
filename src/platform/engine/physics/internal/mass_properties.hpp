#pragma once
// Where a rigidbody's mass sits and how it resists turning, from the colliders that make it up.
#include <btBulletDynamicsCommon.h>

#include <optional>
#include <vector>

#include "platform/engine/math.hpp"

namespace engine::physics_internal {

struct MassPart {
  const btCollisionShape* shape = nullptr;
  float volume = 0;
  Vec3 position;  // the part's frame in the body's frame
  Quat rotation;
};

struct MassProperties {
  Vec3 centerOfMass;
  Vec3 unitInertia;  // principal moments for 1 kg, about the centre of mass, along the body's axes
};

// Mass is shared out by volume. The products of inertia of an off-axis arrangement are dropped: the
// body turns about its own axes.
MassProperties ComputeMassProperties(const std::vector<MassPart>& parts,
                                     const std::optional<Vec3>& centerOfMass);

}  // namespace engine::physics_internal
