#pragma once
// What ray and shape casts report.
#include <cstdint>
#include <limits>

#include "platform/engine/math.hpp"

namespace engine {

class Collider;
class Rigidbody;

constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

// Whether a query reports trigger colliders; UseGlobal follows PhysicsWorld::queriesHitTriggers.
enum class QueryTriggers : uint8_t { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;  // from the query's origin along its direction
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's attached rigidbody, if any
  int triangleIndex = -1;          // the triangle hit, for a MeshCollider standing alone
};

}  // namespace engine
