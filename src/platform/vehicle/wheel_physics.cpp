/*
 * Turns suspension rays into wheel loads, tyre forces and spin, with WheelWork carrying one
 * wheel's values from stage to stage. GatherGround fills the ray region, SenseGround reads it to
 * set load, heading and patch speed, and then StepSpin or Roll settles the spin and publishes the
 * result through Record. SenseGround must run before Record in a step, because its damper needs
 * the compression that Record stored the step before. Forces are left in fx and fy; nothing here
 * applies them to the body.
 */
#include "platform/vehicle/wheel_physics.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/physics/physics_world.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/vehicle/wheel_collider.hpp"

namespace vehicle {

namespace {

constexpr float kGravity = 9.81f;
// Past full compression the bump stop takes over, this many times stiffer than the spring.
constexpr float kBumpStopStiffness = 10;
// Spin change used to measure how the tyre force answers the spin.
constexpr float kSlopeProbe = 0.05f;  // rad/s

float Reach(const WheelCollider& w) { return w.suspensionDistance + w.radius; }

// The region ray is enough unless the nearest thing it meets is the car itself; only then is the
// whole world queried. A hit without a rigidbody counts as ground, since it cannot equal the body.
std::optional<engine::RaycastHit> GroundBelow(engine::PhysicsWorld& world, const engine::RayRegion& region,
                                              const engine::Rigidbody& body, engine::Vec3 from, engine::Vec3 down,
                                              float length, engine::LayerMask mask) {
  auto hit = world.Raycast(region, from, down, length, mask);
  if (!hit || hit->rigidbody != &body) return hit;
  // The car's own body is in the way (a wheel mounted outside its chassis): look past it.
  for (const engine::RaycastHit& h :
       world.RaycastAll(from, down, length, mask, engine::QueryTriggers::Ignore))
    if (h.rigidbody != &body) return h;
  return std::nullopt;
}

engine::Vec3 OnPlane(engine::Vec3 v, engine::Vec3 normal) {
  return (v - normal * Dot(v, normal)).Normalized();
}

struct Slip {
  float ratio, angle;
};

// The floor on ground speed keeps the ratio finite at a standstill. With radius 0.34, spin 50 and
// vLong 10 the tread moves at 17 m/s, so the ratio is (17 - 10) / 10 = 0.7, given a floor below
// 10. Ground speed enters as a positive number, so the angle stays within a quarter turn even in
// reverse.
Slip SlipOf(const WheelWork& w, float spin, float minSlipSpeed) {
  const float ground = std::max(std::abs(w.vLong), minSlipSpeed);
  return {(spin * w.wheel->radius - w.vLong) / ground, std::atan2(w.vLat, ground)};
}

TyreForce ForceAt(const WheelWork& w, float spin, const TyreModel& tyres, const TyreCurve& shape) {
  if (!w.grounded) return {};
  const Slip s = SlipOf(w, spin, tyres.minSlipSpeed);
  return tyres.Evaluate(shape, w.load, s.ratio, s.angle, w.wheel->gripMultiplier);
}

float SpinInertia(const WheelCollider& w) { return 0.5f * w.mass * w.radius * w.radius; }

}  // namespace

void WheelPhysics::GatherGround(std::span<WheelCollider* const> wheels, engine::PhysicsWorld& world,
                                engine::Vec3 up, engine::RayRegion& region) {
  // The box around every wheel's ray, from its mount to the end of its reach.
  engine::Vec3 min{}, max{};
  engine::LayerMask mask = 0;
  // Seeds the box with the first point; otherwise the world origin would be stretched into it.
  bool first = true;
  for (const WheelCollider* w : wheels) {
    const engine::Vec3 mount = w->transform().position();
    for (const engine::Vec3 p : {mount, mount - up * Reach(*w)}) {
      min = first ? p : engine::Vec3{std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
      max = first ? p : engine::Vec3{std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
      first = false;
    }
    // The region takes the union of the masks, and each wheel's ray still applies its own.
    mask |= w->raycastMask;
  }
  world.GatherRayRegion(min, max, region, mask, engine::QueryTriggers::Ignore);
}

void WheelPhysics::SenseGround(WheelWork& work, engine::PhysicsWorld& world, const engine::RayRegion& region,
                               engine::Rigidbody& body, engine::Vec3 up, float steerDegrees, float dt) {
  WheelCollider& w = *work.wheel;
  const engine::Transform& t = w.transform();
  work.mount = t.position();
  const float reach = Reach(w);
  const auto hit = GroundBelow(world, region, body, work.mount, -up, reach, w.raycastMask);
  work.grounded = hit.has_value();
  // Written here because Record does not touch the ground handle.
  w.ground_ = hit ? hit->collider : nullptr;
  if (!hit) {
    work.load = 0;
    work.compressionDistance = 0;
    work.vLong = work.vLat = 0;
    return;
  }
  work.point = hit->point;
  work.normal = hit->normal;
  work.compressionDistance = reach - hit->distance;
  // Still last step's value, scaled back to metres. It never exceeds full travel, which is why the
  // damper line caps the new compression the same way.
  const float previous = w.compression_ * w.suspensionDistance;
  const float over = std::max(work.compressionDistance - w.suspensionDistance, 0.0f);
  // With the default spring, travel 0.2 and radius 0.34, a hit at 0.30 gives compression 0.24 and
  // over 0.04, so the force is 30000 * (0.24 + 0.4) = 19200 N.
  const float springForce = w.spring * (work.compressionDistance + kBumpStopStiffness * over);
  const float damperForce =
      w.damper * (std::min(work.compressionDistance, w.suspensionDistance) - previous) / dt;
  // Dot with the ground's normal: a wheel on a steep face carries less.
  work.load = std::max(springForce + damperForce, 0.0f) * std::max(Dot(up, work.normal), 0.0f);

  const engine::Quat steer = engine::Quat::AngleAxis(steerDegrees, up);
  const engine::Quat car = body.transform().rotation();
  work.forward = OnPlane(steer * (car * engine::Vec3::Forward()), work.normal);
  work.right = OnPlane(steer * (car * engine::Vec3::Right()), work.normal);
  const engine::Vec3 patch = body.GetPointVelocity(work.point);
  work.vLong = Dot(patch, work.forward);
  work.vLat = Dot(patch, work.right);
}

void WheelPhysics::StepSpin(std::span<WheelWork*> shaft, float driveTorque, const TyreModel& tyres, float dt,
                            int substeps) {
  // An empty shaft would divide by zero in the mean spin and the inertia.
  if (shaft.empty()) return;
  const int steps = std::max(substeps, 1);
  const float h = dt / static_cast<float>(steps);
  float inertia = 0, brake = 0;
  for (WheelWork* w : shaft) {
    inertia += SpinInertia(*w->wheel);
    brake += w->brakeTorque;
    w->fx = w->fy = 0;
  }
  // The shaft's wheels share one spin; start from their mean.
  float spin = 0;
  for (WheelWork* w : shaft) spin += w->wheel->angularVelocity_;
  spin /= static_cast<float>(shaft.size());

  const TyreCurve shape = tyres.Shape();
  for (int i = 0; i < steps; ++i) {
    // Tyre torque on the shaft and how steeply it grows with spin, for a linearly implicit step
    // that stays steady however stiff the tyre is.
    float tyreTorque = 0, stiffness = 0;
    for (WheelWork* w : shaft) {
      const TyreForce f = ForceAt(*w, spin, tyres, shape);
      const TyreForce probe = ForceAt(*w, spin + kSlopeProbe, tyres, shape);
      const float r = w->wheel->radius;
      // The force that pushes the car forwards turns the wheel backwards, hence the minus.
      tyreTorque -= f.longitudinal * r;
      // Beyond the tyre's peak, force falls as spin grows. Clamping that slope to zero keeps the
      // divisor below at 1 or more.
      stiffness += std::max((probe.longitudinal - f.longitudinal) / kSlopeProbe, 0.0f) * r;
      w->fx += f.longitudinal;
      w->fy += f.lateral;
    }
    spin += h / inertia * (driveTorque + tyreTorque) / (1 + h * stiffness / inertia);
    // The brakes hold the spin at zero once they can.
    const float braking = h / inertia * brake;
    // Braking only removes spin and never reverses it: with 1 rad/s of braking, a spin of 3
    // becomes 2 and a spin of -0.4 becomes 0.
    spin = std::abs(spin) <= braking ? 0 : spin - std::copysign(braking, spin);
  }

  for (WheelWork* w : shaft) {
    w->wheel->angularVelocity_ = spin;
    // Needs the new angularVelocity_, from which it works out the slip.
    Record(*w, tyres.minSlipSpeed);
    w->fx /= static_cast<float>(steps);
    w->fy /= static_cast<float>(steps);
    // No more than the impulse that stops the patch sliding within the step.
    const float share = w->load / kGravity / dt;
    const float slideLong = spin * w->wheel->radius - w->vLong;
    // Load over gravity is the mass the wheel carries. At 4905 N that is 500 kg, so with dt 0.02 a
    // slide of 0.1 m/s allows at most 500 * 0.1 / 0.02 = 2500 N.
    w->fx = std::clamp(w->fx, -share * std::abs(slideLong), share * std::abs(slideLong));
    w->fy = std::clamp(w->fy, -share * std::abs(w->vLat), share * std::abs(w->vLat));
  }
}

void WheelPhysics::Roll(WheelWork& work, const TyreModel& tyres) {
  // Matching the spin to the ground speed leaves no forward slip; a wheel in the air is simply
  // stopped.
  work.wheel->angularVelocity_ = work.grounded ? work.vLong / work.wheel->radius : 0;
  work.fx = work.fy = 0;
  Record(work, tyres.minSlipSpeed);
}

void WheelPhysics::Record(const WheelWork& w, float minSlipSpeed) {
  WheelCollider& wheel = *w.wheel;
  const Slip s = SlipOf(w, wheel.angularVelocity_, minSlipSpeed);
  const float slideLong = wheel.angularVelocity_ * wheel.radius - w.vLong;
  wheel.grounded_ = w.grounded;
  wheel.slipRatio_ = w.grounded ? s.ratio : 0;
  wheel.slipAngle_ = w.grounded ? s.angle : 0;
  wheel.forwardSlip_ = w.grounded ? slideLong : 0;
  wheel.sidewaysSlip_ = w.grounded ? w.vLat : 0;
  wheel.load_ = w.load;
  wheel.hitPoint_ = w.point;
  wheel.hitNormal_ = w.grounded ? w.normal : engine::Vec3::Up();
  // The floor avoids dividing by zero on a wheel without travel, and the clamp hides bump-stop
  // depth: 0.24 over 0.2 reads as 1.
  wheel.compression_ = engine::Clamp01(w.compressionDistance / std::max(wheel.suspensionDistance, 1e-3f));
}

}  // namespace vehicle
