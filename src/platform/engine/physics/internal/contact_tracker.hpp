#pragma once
// Keeps the pairs of colliders that touch from step to step and turns changes into hook calls.
// A pair starts when one of its contact points comes within kTouchDistance and lasts while Bullet
// keeps any contact point for it, so resting contacts that jitter do not start over.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/engine/handle.hpp"
#include "platform/engine/physics/collider.hpp"
#include "platform/engine/physics/collision.hpp"

namespace engine::physics_internal {

struct Body;
struct ColliderState;

// A contact seen from the pair's first collider (the lower id).
struct CollisionRecord {
  Vec3 relativeVelocity;
  Vec3 impulse;
  std::vector<ContactPoint> contacts;  // collider pointers are filled in for each side on delivery
};

struct ContactEvent {
  enum class Kind : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
  Kind kind;
  Handle<Collider> first, second;
  int record = -1;  // CollisionEnter: index into the tracker's records
};

class ContactTracker {
 public:
  static constexpr float kTouchDistance = 1e-3f;

  // Reads the manifolds of the step just taken and appends the hooks due, in pair order.
  void Update(btDispatcher& dispatcher, std::vector<ContactEvent>& events);
  // Forgets every pair with the collider `id`, appending exits for the trigger pairs among them.
  void Forget(uint64_t id, std::vector<ContactEvent>& events);
  const CollisionRecord& record(int index) const { return records_[static_cast<size_t>(index)]; }

 private:
  struct Pair {
    Handle<Collider> first, second;
    bool trigger = false;
    uint64_t seen = 0;     // the last step that had a contact point for it
    uint64_t entered = 0;  // the step it started
    int record = -1;
  };
  void Observe(const btManifoldPoint& point, ColliderState& a, ColliderState& b, bool trigger,
               const Body& bodyA, const Body& bodyB);

  std::map<std::pair<uint64_t, uint64_t>, Pair> pairs_;
  std::vector<CollisionRecord> records_;
  uint64_t step_ = 0;
};

}  // namespace engine::physics_internal
