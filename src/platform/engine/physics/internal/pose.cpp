/*
 * Climbs the parent links recursively, then composes local placements on the way back down.
 */
#include "platform/engine/physics/internal/pose.hpp"

namespace engine::physics_internal {

namespace {

Pose Compose(const Pose& parent, const Transform& t) {
  // Under a parent scaled by 2, a local x of 3 lies 6 from the parent's origin, along its rotated
  // x axis.
  return {parent.position + parent.rotation * Scale(parent.scale, t.localPosition()),
          parent.rotation * t.localRotation(), Scale(parent.scale, t.localScale())};
}

}  // namespace

Pose WorldPose(const Transform& t) {
  if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
  return Compose(WorldPose(*t.parent()), t);
}

Pose PoseUnder(const Transform& t, const Transform& frame) {
  // Starting from lossyScale is what keeps the ancestor's scale in every placement below it.
  if (&t == &frame) return {Vec3::Zero(), Quat::Identity(), t.lossyScale()};
  if (!t.parent()) return WorldPose(t);  // not below `frame` after all
  return Compose(PoseUnder(*t.parent(), frame), t);
}

Pose ColliderFrame(const Pose& pose, Vec3 center) {
  return {pose.position + pose.rotation * Scale(pose.scale, center), pose.rotation, Vec3::One()};
}

}  // namespace engine::physics_internal
