/*
 * Connects a collider component to the world's record of it. Changes are stored first and then
 * reported through state_, which is null outside a world, so there they only update the fields.
 */
#include "platform/engine/physics/collider.hpp"

#include "platform/engine/physics/internal/world_state.hpp"
#include "platform/engine/physics/physics_world.hpp"
#include "platform/engine/physics/rigidbody.hpp"

namespace engine {

Collider::~Collider() = default;

void Collider::setIsTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  if (state_) state_->world->ColliderTriggerChanged(*this);
}

void Collider::setCenter(Vec3 center) {
  center_ = center;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (state_) state_->world->ColliderReshaped(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (state_) {
    // A part of a compound has its owner in partOf; a trigger riding with a body stands alone and
    // has it in body.rigidbody.
    if (state_->partOf) return state_->partOf->rigidbody;
    if (state_->body.rigidbody) return state_->body.rigidbody->rigidbody;
    return nullptr;
  }
  // Not in a world: the rigidbody it would join.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider::OnEnabled() { engine().Get<PhysicsWorld>().state_->ColliderEnabled(*this); }

void Collider::OnDisabled() {
  if (state_) state_->world->ColliderDisabled(*this);
}

}  // namespace engine
