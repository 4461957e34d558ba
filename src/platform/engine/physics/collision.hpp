#pragma once
// What OnCollisionEnter receives. Everything is seen from the receiving object: normals point from
// the other collider toward it, and the impulse is the one it received. Pointers are valid for the
// call; keep a Handle to hold on to one.
#include <vector>

#include "platform/engine/math.hpp"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vec3 point;
  Vec3 normal;
  float separation = 0;  // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the rigidbody it belongs to, if any
  GameObject* gameObject = nullptr;  // the other collider's object
  // Velocity of the other object minus this one's at the contact, just before they met.
  Vec3 relativeVelocity;
  // Impulse the contact gave this object in the step they met (N s).
  Vec3 impulse;
  std::vector<ContactPoint> contacts;
};

}  // namespace engine
