#pragma once
// Conversions between the engine's maths types and Bullet's. Both use the same quaternion and cross
// product conventions, so the values carry over as they are.
#include <btBulletDynamicsCommon.h>

#include "platform/engine/math.hpp"

namespace engine::physics_internal {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(Vec3 position, Quat rotation) { return btTransform(ToBt(rotation), ToBt(position)); }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace engine::physics_internal
