#pragma once
// Placements read from the transform hierarchy in one walk each, so the physics world can tell
// cheaply (and exactly) whether something moved since it last looked.
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"

namespace engine::physics_internal {

struct Pose {
  Vec3 position;
  Quat rotation;
  Vec3 scale = Vec3::One();
  bool operator==(const Pose&) const = default;
};

Pose WorldPose(const Transform& t);
// `t` in the frame of its ancestor `frame`: the ancestor's rotation and position taken out, its
// scale kept. Depends only on local values, so it stays bit-identical while the ancestor moves.
Pose PoseUnder(const Transform& t, const Transform& frame);
// The frame of a collider whose object sits at `pose`: its centre placed, unscaled.
Pose ColliderFrame(const Pose& pose, Vec3 center);

}  // namespace engine::physics_internal
