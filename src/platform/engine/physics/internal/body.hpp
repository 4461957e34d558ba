#pragma once
// What a Bullet collision object stands for. Every object the world adds points here through its
// user pointer; every collider's shape points to its ColliderState.
#include <cstdint>

class btCollisionObject;

namespace engine::physics_internal {

struct ColliderState;
struct RigidbodyState;

enum class Motion : uint8_t { Static, Kinematic, Dynamic };

struct Body {
  Motion motion = Motion::Static;
  bool trigger = false;
  bool controller = false;
  int layer = 0;
  RigidbodyState* rigidbody = nullptr;  // the compound's owner, or the body a trigger rides with
  ColliderState* collider = nullptr;    // the collider standing alone; null for a compound
  btCollisionObject* object = nullptr;
};

const Body* BodyOf(const btCollisionObject* object);
// The collider a contact or hit on `childIndex` of the body touched (the index counts only for a
// compound), or nullptr.
ColliderState* ColliderAt(const Body& body, int childIndex);

}  // namespace engine::physics_internal
