#pragma once
// One wheel of a car: a ray-cast suspension and a tyre contact patch. It sits on a child object of
// the car at the top of its suspension travel (the wheel's centre at full compression); the wheel
// hangs suspensionDistance below that when unloaded. The car's VehicleController drives it every
// physics step; on its own it does nothing.
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/physics/collider.hpp"
#include "platform/engine/physics/layers.hpp"

namespace vehicle {

enum class Axle { Front, Rear };

class WheelCollider final : public engine::Component {
 public:
  explicit WheelCollider(Axle wheelAxle = Axle::Front) : axle(wheelAxle) {}

  // --- settings ---
  Axle axle;
  float radius = 0.34f;             // m
  float suspensionDistance = 0.2f;  // m of travel
  float spring = 30000;             // N/m
  float damper = 3500;              // N s/m
  float mass = 20;                  // kg; with the radius gives the spin inertia
  float gripMultiplier = 1;         // scales the tyre's friction on every surface
  // What the suspension ray sees; the car's own body is always skipped.
  engine::LayerMask raycastMask = engine::kDefaultRaycastLayers;

  // --- state from the last physics step ---
  bool isGrounded() const { return grounded_; }
  engine::Vec3 hitPoint() const { return hitPoint_; }
  engine::Vec3 hitNormal() const { return hitNormal_; }
  engine::Collider* groundCollider() const { return ground_.get(); }
  // 0 fully extended .. 1 fully compressed.
  float compression() const { return compression_; }
  // Normal load on the tyre, N.
  float load() const { return load_; }
  // Radians between where the tyre points and where its contact patch moves; positive to the right.
  float slipAngle() const { return slipAngle_; }
  // (wheel surface speed - ground speed) / ground speed: +1 spinning, -1 locked.
  float slipRatio() const { return slipRatio_; }
  // Sliding speed of the contact patch, m/s, along and across the tyre.
  float forwardSlip() const { return forwardSlip_; }
  float sidewaysSlip() const { return sidewaysSlip_; }
  // Spin, rad/s, positive rolling forwards.
  float angularVelocity() const { return angularVelocity_; }
  float rpm() const { return angularVelocity_ * 60.0f / (2.0f * engine::kPi); }
  // Steering angle, degrees, positive to the right.
  float steerAngle() const { return steerAngle_; }
  // The wheel's centre in the world, where the suspension holds it now.
  engine::Vec3 wheelCenter() const;

  // The visible wheel: a child object posed at the wheel's centre with its steer and spin.
  engine::GameObject* wheelModel() const { return model_.get(); }
  void setWheelModel(engine::GameObject* model) { model_ = model; }

 private:
  friend class VehicleController;
  friend struct WheelPhysics;

  bool grounded_ = false;
  engine::Vec3 hitPoint_, hitNormal_ = engine::Vec3::Up();
  engine::Handle<engine::Collider> ground_;
  float compression_ = 0;
  float load_ = 0;
  float slipAngle_ = 0, slipRatio_ = 0;
  float forwardSlip_ = 0, sidewaysSlip_ = 0;
  float angularVelocity_ = 0;
  float spinAngle_ = 0;  // degrees, for the model
  float steerAngle_ = 0;
  float lastCompression_ = 0;  // m, for the damper
  engine::Handle<engine::GameObject> model_;
};

}  // namespace vehicle
