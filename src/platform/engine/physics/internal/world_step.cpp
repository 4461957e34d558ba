// One fixed step: read what scripts moved, step Bullet, write the bodies back, report contacts.
#include "platform/engine/physics/internal/bullet_math.hpp"
#include "platform/engine/physics/internal/deliver.hpp"
#include "platform/engine/physics/internal/world_state.hpp"
#include "platform/engine/physics/rigidbody.hpp"

namespace engine::physics_internal {

void WorldState::Step(float dt) {
  SyncBeforeStep();
  world_->stepSimulation(dt, 0);
  SyncAfterStep();
  events_.clear();
  contacts_.Update(*dispatcher_, events_);
  Deliver(events_, contacts_);
}

void WorldState::SyncBeforeStep() {
  for (size_t i = 0; i < rigidbodies_.size(); ++i) SyncRigidbody(*rigidbodies_[i]);
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (colliders_[i]->alone()) SyncAlone(*colliders_[i]);
}

void WorldState::SyncRigidbody(RigidbodyState& rb) {
  Rigidbody& r = *rb.rigidbody;
  const Transform& t = r.transform();
  btRigidBody& body = *rb.object;

  // Parts that moved, turned or changed scale or layer under the body, or a new layer for the body:
  // a new compound.
  std::vector<std::unique_ptr<BuiltShape>> retired;  // the old compound points at these until rebuilt
  bool reshape = rb.body.layer != r.gameObject().layer();
  LayerMask partLayers = 0;
  for (ColliderState* cs : rb.parts) partLayers |= LayerBit(cs->collider->gameObject().layer());
  reshape = reshape || partLayers != rb.partLayers;
  for (ColliderState* cs : rb.parts) {
    const Pose pose = PoseUnder(cs->collider->transform(), t);
    if (pose == cs->pose) continue;
    reshape = true;
    if (!(pose.scale == cs->shape->scale))
      if (auto shape = Build(*cs, pose.scale)) retired.push_back(std::exchange(cs->shape, std::move(shape)));
    cs->pose = pose;
  }
  if (reshape) Rebuild(rb);

  const Vec3 position = t.position();
  const Quat rotation = t.rotation();
  if (!(position == rb.syncedPosition) || !(rotation == rb.syncedRotation)) {
    // A script moved the object: the body jumps there and keeps its velocity.
    const btTransform frame = BodyFrame(rb, position, rotation);
    body.setWorldTransform(frame);
    body.setInterpolationWorldTransform(frame);
    body.activate(true);
    rb.syncedPosition = position;
    rb.syncedRotation = rotation;
  }
  if (rb.targetPosition || rb.targetRotation) {
    const btTransform frame =
        BodyFrame(rb, rb.targetPosition.value_or(position), rb.targetRotation.value_or(rotation));
    body.setWorldTransform(frame);
    // A kinematic body travels there during the step; a dynamic one is put there.
    if (!rb.kinematic()) body.setInterpolationWorldTransform(frame);
    body.activate(true);
  }
  rb.velocityBefore = FromBt(body.getLinearVelocity());
  rb.angularVelocityBefore = FromBt(body.getAngularVelocity());
  rb.centerBefore = FromBt(body.getWorldTransform().getOrigin());
  rb.awakeBefore = body.isActive();
}

void WorldState::SyncAlone(ColliderState& cs) {
  const int layer = cs.collider->gameObject().layer();
  if (cs.body.layer != layer) {
    RemoveFromWorld(cs.body);
    cs.body.layer = layer;
    AddToWorld(cs.body);
  }
  const Pose pose = ReadPose(cs);
  const bool moving = cs.body.motion != Motion::Static;
  if (!moving && pose == cs.pose) return;
  if (!cs.controller && !(pose.scale == cs.shape->scale)) {
    Unplace(cs);
    Place(cs);
    return;
  }
  cs.pose = pose;
  cs.object->setWorldTransform(AloneFrame(cs));
  if (!moving) {
    world_->updateSingleAabb(cs.object.get());
    WakeTouching(*cs.object);
  }
}

void WorldState::SyncAfterStep() {
  for (auto& owned : rigidbodies_) {
    RigidbodyState& rb = *owned;
    const btTransform& frame = rb.object->getWorldTransform();
    const bool moved =
        rb.kinematic() ? rb.targetPosition || rb.targetRotation : rb.awakeBefore || rb.object->isActive();
    if (moved) {
      const Quat rotation = FromBt(frame.getRotation());
      WriteTransform(rb, FromBt(frame.getOrigin()) - rotation * rb.centerOfMass, rotation);
    }
    rb.targetPosition.reset();
    rb.targetRotation.reset();
  }
}

void WorldState::WriteTransform(RigidbodyState& rb, Vec3 position, Quat rotation) {
  Transform& t = rb.rigidbody->transform();
  t.SetPositionAndRotation(position, rotation);
  // What the transform gives back, so the next step sees no teleport where there was none.
  rb.syncedPosition = t.position();
  rb.syncedRotation = t.rotation();
}

}  // namespace engine::physics_internal
