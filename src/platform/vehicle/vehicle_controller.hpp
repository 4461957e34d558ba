#pragma once
// The drivable car: a Rigidbody on ray-cast WheelColliders (children), with an engine and automatic
// gearbox, steering whose lock narrows with speed, brakes and a handbrake on the rear wheels, a
// traction helper that counter-steers and damps yaw in a slide, a stability aid that impacts can
// break, a speed limit, nitro and low-beam headlights. It also tells the race whether it is
// drifting.
//
// Each physics step it takes its driver's inputs: the attached driver (an Autopilot) when there is
// one, else the player's inputs (VehicleInputs) when it is the scene's active player vehicle and
// can be controlled, else none. A car under external control (another player's copy) is moved by
// its network sync instead and drives nothing itself.
#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/physics/ray_region.hpp"
#include "platform/vehicle/drift_detector.hpp"
#include "platform/vehicle/driver_inputs.hpp"
#include "platform/vehicle/drivetrain.hpp"
#include "platform/vehicle/stability_aid.hpp"
#include "platform/vehicle/traction_control.hpp"
#include "platform/vehicle/tyre_model.hpp"

namespace engine {
class Rigidbody;
class Light;
struct Collision;
}  // namespace engine

namespace vehicle {

// The child that holds a car's headlights; the controller lights what is below it.
inline constexpr std::string_view kHeadlightsChild = "Headlights";

class VehicleController;
class WheelCollider;

// Whatever drives a car instead of the player (the autopilot, a test script).
class VehicleDriver {
 public:
  virtual ~VehicleDriver() = default;
  virtual DriverInputs Drive(VehicleController& car, float dt) = 0;
};

// A driver that holds the same inputs every step until they are changed: play-test scripts, tests.
class HeldInputs final : public VehicleDriver {
 public:
  DriverInputs inputs;
  DriverInputs Drive(VehicleController&, float) override { return inputs; }
};

class VehicleController final : public engine::Component {
 public:
  // --- flags the game writes ---
  // False: the driver is ignored and the car holds its brakes (before the start, after the finish).
  bool canControl = true;
  // Another machine drives this copy: no local inputs, no engine, no tyre forces.
  bool externalController = false;
  bool engineRunning = true;
  bool lowBeamHeadlights = false;  // lights every Light below the kHeadlightsChild child
  bool nitroEnabled = false;

  // --- performance the upgrades write and the stat bars read ---
  float maxEngineTorque = 500;          // N m at the peak of the torque curve
  float tractionHelperStrength = 0.1f;  // 0 (none) .. about 0.6 (strong)
  float brakeTorque = 2000;             // N m on each wheel at full brake
  float maxSpeed = 220;                 // km/h; the engine gives no drive beyond it

  // --- tuning ---
  float handbrakeTorque = 4000;      // N m on each rear wheel
  float maxSteerAngle = 45;          // degrees of lock at walking pace
  float highSpeedSteerAngle = 9;     // degrees of lock at highSpeedSteerAt and above
  float highSpeedSteerAt = 140;      // km/h
  float steerSpeed = 4;              // full lock to straight, 1/s
  float nitroForce = 6000;           // N pushed forward while boosting
  float nitroCapacity = 5;           // s of boost a full bottle holds
  float nitroRefillRate = 0.2f;      // s of boost regained per s while not boosting
  float downforce = 1.5f;            // N per (m/s)^2
  float airDrag = 0.42f;             // N per (m/s)^2
  float rollingResistance = 0.015f;  // of the car's weight
  // Height above the contact patch where tyre forces push the body: lower leans the car less.
  float tyreForceHeight = 0.25f;  // m
  // Wheel spin is stiff against the tyre: it is stepped this many times per physics step.
  int wheelSubsteps = 4;
  TyreModel tyres;
  Drivetrain drivetrain;
  StabilityAid stabilityAid;
  TractionControl tractionControl;  // off unless a car asks for it
  DriftDetector drift;

  // --- what the race reads ---
  // Speed over the ground, km/h.
  float speed() const { return speedKmh_; }
  bool isDrifting() const { return drift.isDrifting(); }
  // Radians between the heading and the direction of travel (positive: sliding to the right).
  float driftAngle() const { return drift.angle(); }
  bool stabilityAidBroken() const { return stabilityAid.broken(); }
  engine::Rigidbody* rigidbody() const;
  // Front wheels first, each axle left to right, as found below the car when it was created.
  const std::vector<WheelCollider*>& wheels() const { return wheels_; }
  int groundedWheelCount() const;
  // Mean spin of the wheels the drivetrain drives, rad/s; 0 when it drives none.
  float drivenWheelSpin() const;
  float engineRpm() const { return drivetrain.rpm(); }
  int gear() const { return drivetrain.gear(); }
  // Degrees of lock a full steer gives now: it narrows with speed, and opens again in a slide so
  // that the front wheels can still be turned along the direction of travel.
  float steerLock() const { return steerLock_; }
  // Metres between the front and rear axles.
  float wheelBase() const;
  // Degrees the traction helper added to the front wheels' angle in the last step.
  float helperCounterSteer() const { return helperCounterSteer_; }
  // The inputs used in the last step: the driver's, or held brakes while canControl is off.
  const DriverInputs& inputs() const { return inputs_; }
  bool nitroActive() const { return nitroActive_; }
  // Seconds of boost left in the bottle, 0 to nitroCapacity; a car starts full.
  float nitroLeft() const { return std::min(nitroLeft_, nitroCapacity); }

  // --- operations ---
  // A driver that replaces the player's inputs until cleared (nullptr).
  void SetDriver(VehicleDriver* driver) { driver_ = driver; }
  VehicleDriver* driver() const { return driver_; }
  // Finds the WheelColliders again, after wheels were added or removed.
  void RefreshWheels();
  // Collision damage for the stability aid; collisions add theirs on their own.
  void AddImpactDamage(float impulse);

  void OnCreated() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  DriverInputs ReadDriver(float dt);
  void ApplyHeadlights();
  void PoseWheelModels();
  // The front wheels' angle for this step, degrees.
  float Steer(float slide, float forwardSpeed, float dt);
  // Suspension, drivetrain and tyres: the forces of every wheel on the body. `limit` is the share
  // of drive the speed limit leaves; `slide` (rad) tells the traction control how sideways it is.
  void DriveWheels(engine::Rigidbody& body, float steerAngle, float forwardSpeed, float slide, float limit,
                   float dt);
  // A copy moved from elsewhere: the wheels find the ground and roll along it, pushing nothing.
  void FollowGround(engine::Rigidbody& body, float dt);
  void Assist(engine::Rigidbody& body, float slide);

  std::vector<WheelCollider*> wheels_;
  // What the wheels' rays may meet this step, refilled each step (WheelPhysics::GatherGround).
  engine::RayRegion ground_;
  engine::Handle<engine::Rigidbody> body_;
  std::vector<engine::Handle<engine::Light>> headlights_;
  VehicleDriver* driver_ = nullptr;
  DriverInputs inputs_;
  float steer_ = 0;  // smoothed, -1..1
  float helperCounterSteer_ = 0;
  float steerLock_ = 0;
  float speedKmh_ = 0;
  bool nitroActive_ = false;
  float nitroLeft_ = std::numeric_limits<float>::infinity();  // full, whatever the capacity is set to
};

}  // namespace vehicle
