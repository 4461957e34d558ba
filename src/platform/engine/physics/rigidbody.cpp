/*
 * Keeps a body's settings in its own fields and, while state_ is set, works on the Bullet body
 * behind it. Setters store their value first and then pass it to Bullet or the world, so what is
 * set outside a world stays in the fields. Motion getters read Bullet while there is a state and
 * the fields otherwise. Forces, torques and Sleep do nothing without a state or on a kinematic
 * body, and such a push is not kept for later.
 */
#include "platform/engine/physics/rigidbody.hpp"

#include <algorithm>

#include "platform/engine/physics/internal/bullet_math.hpp"
#include "platform/engine/physics/internal/world_state.hpp"
#include "platform/engine/physics/physics_world.hpp"

namespace engine {

using physics_internal::FromBt;
using physics_internal::ToBt;

namespace {

// Zero and negative masses are raised to this, because Bullet takes a mass of zero to mean a body
// that cannot move.
constexpr float kMinMass = 1e-6f;

bool Pushable(const physics_internal::RigidbodyState* state) { return state && !state->kinematic(); }

// The body's inertia applied to a world-space angular acceleration: R I R^T a.
btVector3 TimesInertia(const btRigidBody& body, Vec3 angular) {
  // Bullet's local inertia is one number per body axis, so the vector is turned into the body's
  // frame, scaled axis by axis and turned back.
  const btMatrix3x3& r = body.getWorldTransform().getBasis();
  return r * (body.getLocalInertia() * (r.transpose() * ToBt(angular)));
}

// What a force mode asks of the body: whether the push lands at once (an impulse) or over the step
// (a force), and whether it is first scaled by what resists it (the mass, or the inertia for a turn).
struct ModeSplit {
  bool impulse;
  bool scaled;
};

// Acceleration gives {false, true}: asking 3 m/s² of a 2 kg body becomes a force of 6 N over the
// step. VelocityChange gives {true, true}, so 3 m/s becomes an impulse of 6 N s at once.
constexpr ModeSplit Split(ForceMode mode) {
  return {mode == ForceMode::Impulse || mode == ForceMode::VelocityChange,
          mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange};
}

}  // namespace

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnabled() { engine().Get<PhysicsWorld>().state_->RigidbodyEnabled(*this); }

void Rigidbody::OnDisabled() {
  if (state_) state_->world->RigidbodyDisabled(*this);
}

void Rigidbody::setMass(float kilograms) {
  mass_ = std::max(kilograms, kMinMass);
  if (state_) state_->world->ApplySettings(*state_);
}

Vec3 Rigidbody::velocity() const { return state_ ? FromBt(state_->object->getLinearVelocity()) : velocity_; }

void Rigidbody::setVelocity(Vec3 metresPerSecond) {
  velocity_ = metresPerSecond;
  if (!state_) return;
  state_->object->setLinearVelocity(ToBt(metresPerSecond));
  // Bullet does not move a sleeping body, so without this the new velocity would wait until
  // something else woke it.
  state_->object->activate();
}

Vec3 Rigidbody::angularVelocity() const {
  return state_ ? FromBt(state_->object->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 radiansPerSecond) {
  angularVelocity_ = radiansPerSecond;
  if (!state_) return;
  state_->object->setAngularVelocity(ToBt(radiansPerSecond));
  state_->object->activate();
}

void Rigidbody::setIsKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (state_) state_->world->RigidbodyMotionChanged(*state_);
}

void Rigidbody::setUseGravity(bool use) {
  useGravity_ = use;
  if (state_) state_->world->ApplySettings(*state_);
}

void Rigidbody::setDrag(float perSecond) {
  drag_ = std::max(perSecond, 0.0f);
  if (state_) state_->world->ApplySettings(*state_);
}

void Rigidbody::setAngularDrag(float perSecond) {
  angularDrag_ = std::max(perSecond, 0.0f);
  if (state_) state_->world->ApplySettings(*state_);
}

void Rigidbody::setConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  if (state_) state_->world->ApplySettings(*state_);
}

Vec3 Rigidbody::centerOfMass() const {
  // Without a state the colliders are not consulted: the answer is the centre set by hand, or
  // zero.
  return state_ ? state_->centerOfMass : centerOfMass_.value_or(Vec3::Zero());
}

void Rigidbody::setCenterOfMass(Vec3 local) {
  centerOfMass_ = local;
  // Bullet puts a body's origin at its centre of mass, so a new centre goes through Rebuild rather
  // than ApplySettings.
  if (state_) state_->world->Rebuild(*state_);
}

void Rigidbody::ResetCenterOfMass() {
  centerOfMass_.reset();
  if (state_) state_->world->Rebuild(*state_);
}

Vec3 Rigidbody::worldCenterOfMass() const {
  if (state_) return FromBt(state_->object->getWorldTransform().getOrigin());
  // The offset is rotated but not scaled: an unrotated object at (1, 0, 0) with centre (0, 2, 0)
  // gives (1, 2, 0).
  return transform().position() + transform().rotation() * centerOfMass();
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (!Pushable(state_)) return;
  btRigidBody& body = *state_->object;
  const ModeSplit split = Split(mode);
  // Bullet divides a push by the mass, so multiplying by it first makes the resulting change of
  // speed independent of mass.
  const btVector3 push = ToBt(split.scaled ? force * mass_ : force);
  if (split.impulse) {
    body.applyCentralImpulse(push);
  } else {
    body.applyCentralForce(push);
  }
  body.activate();
}

void Rigidbody::AddRelativeForce(Vec3 localForce, ForceMode mode) {
  AddForce(transform().rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  if (!Pushable(state_)) return;
  btRigidBody& body = *state_->object;
  // Bullet wants the point as an offset from the centre of mass, not as a world position.
  const btVector3 arm = ToBt(worldPoint) - body.getWorldTransform().getOrigin();
  const ModeSplit split = Split(mode);
  const btVector3 push = ToBt(split.scaled ? force * mass_ : force);
  if (split.impulse) {
    body.applyImpulse(push, arm);
  } else {
    body.applyForce(push, arm);
  }
  body.activate();
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (!Pushable(state_)) return;
  btRigidBody& body = *state_->object;
  const ModeSplit split = Split(mode);
  const btVector3 turn = split.scaled ? TimesInertia(body, torque) : ToBt(torque);
  if (split.impulse) {
    body.applyTorqueImpulse(turn);
  } else {
    body.applyTorque(turn);
  }
  body.activate();
}

void Rigidbody::AddRelativeTorque(Vec3 localTorque, ForceMode mode) {
  AddTorque(transform().rotation() * localTorque, mode);
}

Vec3 Rigidbody::GetPointVelocity(Vec3 worldPoint) const {
  // Linear velocity plus spin crossed with the arm, as Bullet does below: at rest with spin (0, 0,
  // 2), a point 3 m along x moves at (0, 6, 0).
  if (!state_) return velocity_ + Cross(angularVelocity_, worldPoint - worldCenterOfMass());
  const btRigidBody& body = *state_->object;
  return FromBt(body.getVelocityInLocalPoint(ToBt(worldPoint) - body.getWorldTransform().getOrigin()));
}

void Rigidbody::MovePosition(Vec3 position) {
  if (state_) {
    // The target is just stored, so the transform does not change within this call, and a second
    // call before the target is used replaces it.
    state_->targetPosition = position;
  } else {
    transform().setPosition(position);
  }
}

void Rigidbody::MoveRotation(Quat rotation) {
  if (state_) {
    state_->targetRotation = rotation.Normalized();
  } else {
    transform().setRotation(rotation);
  }
}

void Rigidbody::Sleep() {
  if (!Pushable(state_)) return;
  btRigidBody& body = *state_->object;
  // Both velocities are cleared so the body does not resume its old motion when woken.
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  // The argument forces the wake-up; without it Bullet ignores the call for kinematic bodies.
  if (state_) state_->object->activate(true);
}

bool Rigidbody::IsSleeping() const {
  return state_ && state_->object->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
