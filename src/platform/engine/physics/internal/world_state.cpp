/*
 * Mirrors the enabled rigidbodies and colliders in a Bullet world. Each gets a heap record, and
 * its component reports changes through the methods here. Place settles where a collider goes:
 * into the compound of the nearest rigidbody above it, or into the world as an object of its own.
 * Unplace undoes that, and a change is often an Unplace followed by a Place. holdRebuild lets a
 * batch of those share one compound rebuild.
 */
#include "platform/engine/physics/internal/world_state.hpp"

#include <algorithm>
#include <utility>

#include "platform/engine/log.hpp"
#include "platform/engine/physics/character_controller.hpp"
#include "platform/engine/physics/internal/bullet_math.hpp"
#include "platform/engine/physics/internal/deliver.hpp"
#include "platform/engine/physics/internal/world_rules.hpp"
#include "platform/engine/physics/rigidbody.hpp"

namespace engine::physics_internal {

namespace {

constexpr float kGravity = -9.81f;

// Moves the last record into the gap, so list order is not kept: with four records, removing index
// 1 changes the last one's index from 3 to 1. The item is destroyed here and the caller's
// reference dies with it.
template <class T>
void SwapRemove(std::vector<std::unique_ptr<T>>& list, T& item) {
  const size_t i = item.index;
  if (i + 1 != list.size()) {
    std::swap(list[i], list.back());
    list[i]->index = i;
  }
  list.pop_back();
}

}  // namespace

// Both rows are written so that Ignored answers the same either way round. Ignoring 3 and 5 sets
// bit 5 in row 3 and bit 3 in row 5.
void LayerMatrix::SetIgnored(int a, int b, bool ignore) {
  const size_t i = Index(a), j = Index(b);
  if (ignore) {
    ignored_[i] |= 1u << j;
    ignored_[j] |= 1u << i;
  } else {
    ignored_[i] &= ~(1u << j);
    ignored_[j] &= ~(1u << i);
  }
}

// The world keeps pointers to these parts and the filter a reference to layers_, so the header's
// member order matters: each is built before its user and destroyed after it.
WorldState::WorldState()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(MakePairFilter(layers_)),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
  world_->setGravity(btVector3(0, kGravity, 0));
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Only moving things get their bounds refreshed each step; a static one is refreshed when moved.
  world_->setForceUpdateAllAabbs(false);
  InstallContactRules();
}

WorldState::~WorldState() {
  // Components that outlive the world (it was replaced) carry on without one.
  for (auto& cs : colliders_) {
    if (cs->alone()) RemoveFromWorld(cs->body);
    cs->collider->state_ = nullptr;
  }
  for (auto& rb : rigidbodies_) {
    RemoveFromWorld(rb->body);
    rb->rigidbody->velocity_ = FromBt(rb->object->getLinearVelocity());
    rb->rigidbody->angularVelocity_ = FromBt(rb->object->getAngularVelocity());
    rb->rigidbody->state_ = nullptr;
  }
  colliders_.clear();
  rigidbodies_.clear();
}

Vec3 WorldState::gravity() const { return FromBt(world_->getGravity()); }

void WorldState::setGravity(Vec3 gravity) {
  world_->setGravity(ToBt(gravity));
  // Bullet tells only the bodies that are awake; every body hears it here.
  for (auto& rb : rigidbodies_) {
    ApplySettings(*rb);
    rb->object->activate();
  }
}

void WorldState::IgnoreLayerCollision(int a, int b, bool ignore) {
  layers_.SetIgnored(a, b, ignore);
  // Bullet only asks the filter when a pair first overlaps: every object comes in again.
  for (auto& rb : rigidbodies_) {
    // Removal drops the pairs cached under the old matrix; adding runs the filter afresh.
    RemoveFromWorld(rb->body);
    AddToWorld(rb->body);
    rb->object->activate();
  }
  for (auto& cs : colliders_) {
    if (!cs->alone()) continue;
    RemoveFromWorld(cs->body);
    AddToWorld(cs->body);
  }
}

// --- what components report ----------------------------------------------------------------------

void WorldState::ColliderEnabled(Collider& collider) {
  if (collider.state_) return;
  auto cs = std::make_unique<ColliderState>();
  cs->collider = &collider;
  cs->world = this;
  cs->id = nextColliderId_++;
  cs->controller = dynamic_cast<CharacterController*>(&collider) != nullptr;
  cs->index = colliders_.size();
  collider.state_ = cs.get();
  colliders_.push_back(std::move(cs));
  Place(*collider.state_);
}

void WorldState::ColliderDisabled(Collider& collider) {
  ColliderState* cs = collider.state_;
  if (!cs) return;
  std::vector<ContactEvent> exits;
  // Forget needs the id, and Remove destroys the record. Hooks run last, when the collider is
  // already out of the world.
  contacts_.Forget(cs->id, exits);
  Remove(*cs);
  Deliver(exits, contacts_);
}

void WorldState::ColliderReshaped(Collider& collider) {
  ColliderState* cs = collider.state_;
  if (!cs) return;
  Unplace(*cs);
  // Place keeps a shape whose scale still fits, so it is dropped to force a new one. Unplace comes
  // first because the compound or object points at it.
  cs->shape.reset();
  Place(*cs);
}

// A trigger has its own object while a solid collider may be part of a compound, so the collider
// is placed again. Pairs met under the old kind end first.
void WorldState::ColliderTriggerChanged(Collider& collider) {
  ColliderState* cs = collider.state_;
  if (!cs) return;
  std::vector<ContactEvent> exits;
  contacts_.Forget(cs->id, exits);
  Unplace(*cs);
  Place(*cs);
  Deliver(exits, contacts_);
}

void WorldState::RigidbodyEnabled(Rigidbody& rigidbody) {
  if (rigidbody.state_) return;
  auto owned = std::make_unique<RigidbodyState>();
  RigidbodyState& rb = *owned;
  rb.rigidbody = &rigidbody;
  rb.world = this;
  rb.compound = std::make_unique<btCompoundShape>();
  rb.object = std::make_unique<btRigidBody>(
      btRigidBody::btRigidBodyConstructionInfo(rigidbody.mass_, nullptr, rb.compound.get()));
  rb.object->setUserPointer(&rb.body);
  rb.object->setCollisionFlags(rb.object->getCollisionFlags() | kContactRulesFlag);
  rb.body.rigidbody = &rb;
  rb.body.object = rb.object.get();
  const Transform& t = rigidbody.transform();
  rb.syncedPosition = t.position();
  rb.syncedRotation = t.rotation();
  rb.centerOfMass = rigidbody.centerOfMass_.value_or(Vec3::Zero());
  rb.object->setWorldTransform(BodyFrame(rb, rb.syncedPosition, rb.syncedRotation));
  // Bullet derives a kinematic body's velocity from the gap between these two transforms; left
  // apart, the first step would see a jump from the origin.
  rb.object->setInterpolationWorldTransform(rb.object->getWorldTransform());
  rb.object->setLinearVelocity(ToBt(rigidbody.velocity_));
  rb.object->setAngularVelocity(ToBt(rigidbody.angularVelocity_));
  rb.index = rigidbodies_.size();
  // Set before Claim, because NearestRigidbody passes over a rigidbody without a record.
  rigidbody.state_ = &rb;
  rigidbodies_.push_back(std::move(owned));
  Rebuild(rb);
  Claim(rb);
}

void WorldState::RigidbodyDisabled(Rigidbody& rigidbody) {
  RigidbodyState* rb = rigidbody.state_;
  if (!rb) return;
  rigidbody.velocity_ = FromBt(rb->object->getLinearVelocity());
  rigidbody.angularVelocity_ = FromBt(rb->object->getAngularVelocity());
  rb->holdRebuild = true;
  WakeTouching(*rb->object);
  RemoveFromWorld(rb->body);
  // A copy, since Unplace erases from parts and followers.
  std::vector<ColliderState*> riders = rb->parts;
  riders.insert(riders.end(), rb->followers.begin(), rb->followers.end());
  for (ColliderState* cs : riders) Unplace(*cs);
  // Cleared before the colliders are placed again, so that NearestRigidbody looks past this one.
  rigidbody.state_ = nullptr;
  SwapRemove(rigidbodies_, *rb);
  // They stay where they are: on a rigidbody further up, or static.
  for (ColliderState* cs : riders) Place(*cs);
}

void WorldState::RigidbodyMotionChanged(RigidbodyState& rb) {
  rb.holdRebuild = true;
  Claim(rb);
  rb.holdRebuild = false;
  Rebuild(rb);
}

// Rebuilds are held so that ten colliders cost one rebuild of rb, not one for each Unplace and
// Place. A caller that already holds them does the rebuild itself.
void WorldState::Claim(RigidbodyState& rb) {
  const bool held = rb.holdRebuild;
  rb.holdRebuild = true;
  for (Collider* c : rb.rigidbody->gameObject().GetComponentsInChildren<Collider>()) {
    ColliderState* cs = c->state_;
    if (!cs || cs->controller || NearestRigidbody(*c) != &rb) continue;
    Unplace(*cs);
    Place(*cs);
  }
  rb.holdRebuild = held;
  if (!held) Rebuild(rb);
}

RigidbodyState* WorldState::NearestRigidbody(const Collider& collider) const {
  for (const Transform* t = &collider.transform(); t; t = t->parent()) {
    Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
    if (rb && rb->isActiveAndEnabled() && rb->state_) return rb->state_;
  }
  return nullptr;
}

// --- placing colliders ---------------------------------------------------------------------------

std::unique_ptr<BuiltShape> WorldState::Build(ColliderState& cs, Vec3 scale) const {
  auto built = BuildShape(cs.collider->shape(), scale, cs.collider->gameObject().name());
  if (built) built->shape->setUserPointer(&cs);
  return built;
}

Pose WorldState::ReadPose(const ColliderState& cs) const {
  const Transform& t = cs.collider->transform();
  // The capsule stays upright and unscaled: at position (2, 0, 0) with no turn and centre (0, 1,
  // 0) it sits at (2, 1, 0), whatever the object's scale.
  if (cs.controller)
    return {t.position() + t.rotation() * cs.collider->center(), Quat::Identity(), Vec3::One()};
  return WorldPose(t);
}

btTransform WorldState::AloneFrame(const ColliderState& cs) const {
  if (cs.controller) return ToBt(cs.pose.position, Quat::Identity());
  const Pose frame = ColliderFrame(cs.pose, cs.collider->center());
  return ToBt(frame.position, frame.rotation);
}

// Expects a collider that is not placed. Triggers never join a compound; under a rigidbody they
// follow it as objects of their own. A refused shape leaves the record registered but unplaced, so
// a later change can try again.
void WorldState::Place(ColliderState& cs) {
  Collider& c = *cs.collider;
  RigidbodyState* rb = cs.controller ? nullptr : NearestRigidbody(c);
  const bool part = rb && !c.isTrigger();
  cs.pose = part ? PoseUnder(c.transform(), rb->rigidbody->transform()) : ReadPose(cs);
  const Vec3 scale = cs.controller ? Vec3::One() : cs.pose.scale;
  if (!cs.shape || !(cs.shape->scale == scale)) {
    cs.shape = Build(cs, scale);
    if (!cs.shape) return;
  }
  if (!part) {
    PlaceAlone(cs, rb);
    return;
  }
  if (cs.shape->concave() && !rb->rigidbody->isKinematic()) {
    Log().Warning("MeshCollider on " + c.gameObject().name() + " cannot move with the dynamic rigidbody on " +
                  rb->rigidbody->gameObject().name() + "; it is left out of the physics world");
    return;
  }
  cs.partOf = rb;
  rb->parts.push_back(&cs);
  if (!rb->holdRebuild) Rebuild(*rb);
}

void WorldState::PlaceAlone(ColliderState& cs, RigidbodyState* follows) {
  const bool moving = cs.controller || follows != nullptr;
  const bool trigger = cs.collider->isTrigger() && !cs.controller;
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(cs.shape->shape.get());
  int flags = kContactRulesFlag |
              (moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  // Bullet refreshes the bounds of active objects only: the sleeping state keeps static ones out
  // of that work, and moving ones must never fall asleep.
  object->forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  cs.body = Body{moving ? Motion::Kinematic : Motion::Static,
                 trigger,
                 cs.controller,
                 cs.collider->gameObject().layer(),
                 follows,
                 &cs,
                 object.get()};
  object->setUserPointer(&cs.body);
  cs.object = std::move(object);
  // Set before AddToWorld, because Bullet takes the bounds from the transform as the object is
  // added.
  cs.object->setWorldTransform(AloneFrame(cs));
  if (follows) follows->followers.push_back(&cs);
  AddToWorld(cs.body);
}

// Does nothing for a collider that is neither a part nor alone. The shape and the tracked contacts
// are kept for a following Place.
void WorldState::Unplace(ColliderState& cs) {
  if (RigidbodyState* rb = cs.partOf) {
    std::erase(rb->parts, &cs);
    cs.partOf = nullptr;
    if (!rb->holdRebuild) Rebuild(*rb);
  } else if (cs.object) {
    // Woken before the removal drops the contacts; a body asleep on this one would otherwise hang
    // in the air.
    WakeTouching(*cs.object);
    RemoveFromWorld(cs.body);
    if (cs.body.rigidbody) std::erase(cs.body.rigidbody->followers, &cs);
    cs.object.reset();
    cs.body = {};
  }
}

void WorldState::Remove(ColliderState& cs) {
  Unplace(cs);
  cs.collider->state_ = nullptr;
  SwapRemove(colliders_, cs);
}

void WorldState::SetControllerFrame(ColliderState& controller, Vec3 center) {
  controller.pose = {center, Quat::Identity(), Vec3::One()};
  if (!controller.object) return;
  controller.object->setWorldTransform(ToBt(center, Quat::Identity()));
  // Without this, queries before the next step would look for the capsule by its old bounds.
  world_->updateSingleAabb(controller.object.get());
}

}  // namespace engine::physics_internal
