/*
 * Turns Bullet's contact manifolds into enter, stay and exit events. Update advances the step
 * counter, lets Observe create or refresh pairs, then walks the pairs to emit events and drop
 * those not seen. Events refer to collision records by index, so they must be handled before the
 * next Update clears the records.
 */
#include "platform/engine/physics/internal/contact_tracker.hpp"

#include "platform/engine/physics/internal/body.hpp"
#include "platform/engine/physics/internal/bullet_math.hpp"
#include "platform/engine/physics/internal/collider_state.hpp"
#include "platform/engine/physics/internal/rigidbody_state.hpp"

namespace engine::physics_internal {

void ContactTracker::Update(btDispatcher& dispatcher, std::vector<ContactEvent>& events) {
  ++step_;
  records_.clear();
  for (int m = 0, n = dispatcher.getNumManifolds(); m < n; ++m) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
    const Body* b0 = BodyOf(manifold.getBody0());
    const Body* b1 = BodyOf(manifold.getBody1());
    if (!b0 || !b1) continue;
    const bool trigger = b0->trigger || b1->trigger;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
      const btManifoldPoint& point = manifold.getContactPoint(i);
      // Resolved per contact point, because one manifold of a compound can touch several child
      // colliders and so feed several pairs.
      ColliderState* c0 = ColliderAt(*b0, point.m_index0);
      ColliderState* c1 = ColliderAt(*b1, point.m_index1);
      if (c0 && c1 && c0 != c1) Observe(point, *c0, *c1, trigger, *b0, *b1);
    }
  }
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& pair = it->second;
    const bool alive = pair.first && pair.second;
    if (pair.seen != step_ || !alive) {
      // Exits are reported for triggers only, and only while both handles still resolve; other
      // pairs end silently.
      if (pair.trigger && alive) events.push_back({ContactEvent::Kind::TriggerExit, pair.first, pair.second});
      it = pairs_.erase(it);
      continue;
    }
    if (pair.entered == step_) {
      events.push_back({pair.trigger ? ContactEvent::Kind::TriggerEnter : ContactEvent::Kind::CollisionEnter,
                        pair.first, pair.second, pair.record});
    } else if (pair.trigger) {
      events.push_back({ContactEvent::Kind::TriggerStay, pair.first, pair.second});
    }
    ++it;
  }
}

void ContactTracker::Observe(const btManifoldPoint& point, ColliderState& a, ColliderState& b, bool trigger,
                             const Body& bodyA, const Body& bodyB) {
  // The pair is kept in id order; `flip` says the manifold has it the other way round.
  const bool flip = b.id < a.id;
  // Sorting the ids gives one key whichever way round the manifold is: 7 and 3 become (3, 7).
  const auto key = flip ? std::make_pair(b.id, a.id) : std::make_pair(a.id, b.id);
  auto it = pairs_.find(key);
  if (it == pairs_.end()) {
    // The distance limit applies only to starting a pair. A point 0.005 away starts none, but
    // keeps an existing pair alive.
    if (point.getDistance() > kTouchDistance) return;
    Pair pair;
    pair.first = flip ? b.collider : a.collider;
    pair.second = flip ? a.collider : b.collider;
    pair.trigger = trigger;
    pair.entered = step_;
    if (!trigger) {
      pair.record = static_cast<int>(records_.size());
      records_.emplace_back();
    }
    it = pairs_.emplace(key, std::move(pair)).first;
  }
  Pair& pair = it->second;
  pair.seen = step_;
  // Trigger pairs have no record, and after the entering step the index is stale because records_
  // has been cleared.
  if (pair.record < 0 || pair.entered != step_) return;

  // Bullet's normal points from the manifold's second body toward its first.
  const Vec3 normalOnA = FromBt(point.m_normalWorldOnB);
  // Negated when flipped, so that the normal points toward the pair's first collider.
  const Vec3 normal = flip ? -normalOnA : normalOnA;
  const Vec3 where = (FromBt(point.getPositionWorldOnA()) + FromBt(point.getPositionWorldOnB())) * 0.5f;
  CollisionRecord& record = records_[static_cast<size_t>(pair.record)];
  if (record.contacts.empty()) {
    const Vec3 velocityA = VelocityBeforeStep(bodyA, where), velocityB = VelocityBeforeStep(bodyB, where);
    // Either way this is the second collider's velocity minus the first's, taken once, at the
    // first contact point recorded.
    record.relativeVelocity = flip ? velocityA - velocityB : velocityB - velocityA;
  }
  // Summed over the contact points along their normals; friction impulses are not included.
  record.impulse += normal * point.getAppliedImpulse();
  record.contacts.push_back({where, normal, point.getDistance()});
}

void ContactTracker::Forget(uint64_t id, std::vector<ContactEvent>& events) {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.first != id && it->first.second != id) {
      ++it;
      continue;
    }
    const Pair& pair = it->second;
    if (pair.trigger && pair.first && pair.second)
      events.push_back({ContactEvent::Kind::TriggerExit, pair.first, pair.second});
    // Erasing returns the next valid iterator, so the loop can go on while it removes pairs.
    it = pairs_.erase(it);
  }
}

}  // namespace engine::physics_internal
