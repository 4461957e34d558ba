/*
 * Works through contact events in list order and turns each into hook calls, first for the pair's
 * first collider, then with the roles swapped for its second. CallListeners reaches each side's
 * components, and SeenBy shapes a collision record to suit the side being told. Hooks may change
 * the objects involved, so liveness is tested again before each side and each component.
 */
#include "platform/engine/physics/internal/deliver.hpp"

#include "platform/engine/physics/rigidbody.hpp"

namespace engine::physics_internal {

namespace {

template <class Call>
void CallLive(GameObject& object, const Call& call) {
  // By index: a hook may add components to the object.
  const auto& components = object.components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component& c = *components[i];
    if (c.isActiveAndEnabled()) call(c);
  }
}

template <class Call>
void CallListeners(Collider& collider, const Call& call) {
  GameObject& own = collider.gameObject();
  CallLive(own, call);
  // The address comparison keeps a rigidbody on the collider's own object from hearing the same
  // event twice.
  if (Rigidbody* rb = collider.attachedRigidbody(); rb && &rb->gameObject() != &own)
    CallLive(rb->gameObject(), call);
}

Collision SeenBy(const CollisionRecord& record, Collider& self, Collider& other, bool second) {
  const float sign = second ? -1.0f : 1.0f;
  Collision c;
  c.collider = &other;
  c.rigidbody = other.attachedRigidbody();
  c.gameObject = &other.gameObject();
  // The second side gets velocity, impulse and normals negated: a normal of (0, 1, 0) becomes (0,
  // -1, 0). Separation keeps its sign, being the same from both sides.
  c.relativeVelocity = record.relativeVelocity * sign;
  c.impulse = record.impulse * sign;
  c.contacts.reserve(record.contacts.size());
  for (const ContactPoint& p : record.contacts)
    c.contacts.push_back({p.point, p.normal * sign, p.separation, &self, &other});
  return c;
}

void DeliverOne(const ContactEvent& e, const ContactTracker& tracker) {
  using Kind = ContactEvent::Kind;
  Collider* a = e.first.get();
  Collider* b = e.second.get();
  if (!a || !b) return;
  // An earlier hook may have switched a collider off; its exits went out then.
  auto bothLive = [&] {
    return e.kind == Kind::TriggerExit || (a->isActiveAndEnabled() && b->isActiveAndEnabled());
  };
  for (int side = 0; side < 2; ++side) {
    // Repeated for side 1 because side 0's hooks may have disabled either collider; only a trigger
    // exit still goes through then.
    if (!bothLive()) return;
    Collider& self = side == 0 ? *a : *b;
    Collider& other = side == 0 ? *b : *a;
    switch (e.kind) {
      case Kind::TriggerEnter:
        CallListeners(self, [&](Component& c) { c.OnTriggerEnter(other); });
        break;
      case Kind::TriggerStay:
        CallListeners(self, [&](Component& c) { c.OnTriggerStay(other); });
        break;
      case Kind::TriggerExit:
        CallListeners(self, [&](Component& c) { c.OnTriggerExit(other); });
        break;
      case Kind::CollisionEnter: {
        const Collision collision = SeenBy(tracker.record(e.record), self, other, side == 1);
        CallListeners(self, [&](Component& c) { c.OnCollisionEnter(collision); });
        break;
      }
    }
  }
}

}  // namespace

void Deliver(const std::vector<ContactEvent>& events, const ContactTracker& tracker) {
  for (const ContactEvent& e : events) DeliverOne(e, tracker);
}

}  // namespace engine::physics_internal
