// Keeping the Bullet bodies in line with their components: compounds, mass, settings, membership.
#include <algorithm>
#include <cmath>

#include "platform/engine/physics/internal/bullet_math.hpp"
#include "platform/engine/physics/internal/mass_properties.hpp"
#include "platform/engine/physics/internal/world_rules.hpp"
#include "platform/engine/physics/internal/world_state.hpp"
#include "platform/engine/physics/rigidbody.hpp"

namespace engine::physics_internal {

namespace {

// Below these a body may fall asleep (after Bullet's two seconds). Low enough that a car rolling
// to a stop is not frozen while it still creeps.
constexpr float kSleepSpeed = 0.1f;
constexpr float kSleepSpin = 0.1f;

// Drag as an exponential decay rate, in Bullet's per-second damping fraction.
float Damping(float drag) { return 1.0f - std::exp(-std::max(drag, 0.0f)); }

}  // namespace

void WorldState::Rebuild(RigidbodyState& rb) {
  Rigidbody& r = *rb.rigidbody;
  btRigidBody& body = *rb.object;
  // A body that has not been added yet has no broadphase handle, and then there is nothing to wake
  // or remove.
  const bool inWorld = body.getBroadphaseHandle() != nullptr;
  // The object's pose as the body stands, kept while the centre of mass moves under it.
  const btTransform was = body.getWorldTransform();
  const Quat rotation = FromBt(was.getRotation());
  // Uses the old centre of mass, so it must run before that is overwritten below. Unrotated, a
  // body at x = 5 with its centre at 1 means the object is at 4; a new centre at 1.5 then puts the
  // body at 5.5.
  const Vec3 origin = FromBt(was.getOrigin()) - rotation * rb.centerOfMass;

  std::vector<MassPart> parts;
  parts.reserve(rb.parts.size());
  rb.partLayers = 0;
  for (ColliderState* cs : rb.parts) {
    const Pose frame = ColliderFrame(cs->pose, cs->collider->center());
    parts.push_back({cs->shape->shape.get(), cs->shape->volume, frame.position, frame.rotation});
    rb.partLayers |= LayerBit(cs->collider->gameObject().layer());
  }
  const MassProperties mass = ComputeMassProperties(parts, r.centerOfMass_);
  rb.centerOfMass = mass.centerOfMass;
  rb.unitInertia = mass.unitInertia;

  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
  // Children are added in the order of rb.parts, so a child index from Bullet also finds the part.
  // Subtracting the centre of mass puts it at the compound's origin, where Bullet expects it.
  for (size_t i = 0; i < parts.size(); ++i)
    compound->addChildShape(ToBt(parts[i].position - rb.centerOfMass, parts[i].rotation),
                            rb.parts[i]->shape->shape.get());

  if (inWorld) {
    // Must come before the removal, which discards the contact manifolds that WakeTouching
    // searches.
    WakeTouching(body);
    RemoveFromWorld(rb.body);
  }
  // The body takes the new compound before the old one is freed by the assignment below, so it
  // never points at a destroyed shape.
  body.setCollisionShape(compound.get());
  rb.compound = std::move(compound);
  const btTransform now = BodyFrame(rb, origin, rotation);
  body.setWorldTransform(now);
  // Without this, interpolation would start from the old centre of mass and show a jump.
  body.setInterpolationWorldTransform(now);
  rb.body.motion = r.isKinematic() ? Motion::Kinematic : Motion::Dynamic;
  rb.body.layer = r.gameObject().layer();
  // Reads the motion set just above, and must precede AddToWorld, where Bullet picks the collision
  // group from the static and kinematic flags.
  ApplySettings(rb);
  AddToWorld(rb.body);
  body.activate(true);
}

void WorldState::ApplySettings(RigidbodyState& rb) {
  const Rigidbody& r = *rb.rigidbody;
  btRigidBody& body = *rb.object;
  // Both flags are cleared first so that a switch between kinematic and dynamic leaves neither
  // behind.
  const int flags = body.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (rb.kinematic()) {
    body.setMassProps(0, btVector3(0, 0, 0));
    // After setMassProps, which marks a massless body static.
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // Inertia grows in proportion to mass: a unit moment of 0.5 at 10 kg becomes 5.
    body.setMassProps(r.mass_, ToBt(rb.unitInertia * r.mass_));
    body.setCollisionFlags(flags);
    // Undoes the kinematic setting after a switch back, so the body can sleep again; other
    // activation states are kept.
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
  }
  body.updateInertiaTensor();
  body.setDamping(Damping(r.drag_), Damping(r.angularDrag_));
  body.setSleepingThresholds(kSleepSpeed, kSleepSpin);
  using C = RigidbodyConstraints;
  // Bullet multiplies motion on each axis by these factors, so 0 freezes an axis and 1 leaves it
  // free.
  auto free = [&](C c) { return HasConstraint(r.constraints_, c) ? 0.0f : 1.0f; };
  body.setLinearFactor(
      btVector3(free(C::FreezePositionX), free(C::FreezePositionY), free(C::FreezePositionZ)));
  body.setAngularFactor(
      btVector3(free(C::FreezeRotationX), free(C::FreezeRotationY), free(C::FreezeRotationZ)));
  if (r.useGravity_) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    // Follows setMassProps because Bullet turns the acceleration into a force using the current
    // mass.
    body.setGravity(world_->getGravity());
  } else {
    // Without the flag, adding the body to the world would give it the world's gravity again.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
}

void WorldState::AddToWorld(const Body& body) {
  // The upcast gives null for a plain collision object. Rigid bodies need their own call, which
  // also registers them for gravity and simulation.
  if (auto* rigid = btRigidBody::upcast(body.object)) {
    world_->addRigidBody(rigid);
  } else {
    world_->addCollisionObject(body.object);
  }
}

void WorldState::RemoveFromWorld(const Body& body) {
  if (auto* rigid = btRigidBody::upcast(body.object)) {
    world_->removeRigidBody(rigid);
  } else {
    world_->removeCollisionObject(body.object);
  }
}

void WorldState::WakeTouching(const btCollisionObject& object) {
  for (int m = 0, n = dispatcher_->getNumManifolds(); m < n; ++m) {
    const btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(m);
    const btCollisionObject* other = manifold.getBody0() == &object   ? manifold.getBody1()
                                     : manifold.getBody1() == &object ? manifold.getBody0()
                                                                      : nullptr;
    // Unforced activation leaves static and kinematic objects alone, so only dynamic neighbours
    // wake, such as a box asleep on something about to be rebuilt.
    if (const Body* body = BodyOf(other)) body->object->activate();
  }
}

}  // namespace engine::physics_internal
