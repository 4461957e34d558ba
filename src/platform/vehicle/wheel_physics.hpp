#pragma once
// One physics step of the wheels, apart from the car: sensing the ground under each wheel, then
// stepping the wheels' spin against their tyres with the body's motion held for the step.
#include <span>

#include "platform/engine/math.hpp"
#include "platform/engine/physics/ray_region.hpp"
#include "platform/vehicle/tyre_model.hpp"

namespace engine {
class PhysicsWorld;
class Rigidbody;
}  // namespace engine

namespace vehicle {

class WheelCollider;

struct WheelWork {
  WheelCollider* wheel = nullptr;
  bool grounded = false;
  engine::Vec3 mount, point, normal;
  engine::Vec3 forward, right;    // the tyre's heading on the ground, steer included
  float compressionDistance = 0;  // m
  float vLong = 0, vLat = 0;      // contact patch over the ground, m/s
  float load = 0;                 // N
  float brakeTorque = 0;          // N m
  float fx = 0, fy = 0;           // tyre force, averaged over the step
};

struct WheelPhysics {
  // Gathers once what the suspension rays of `wheels` may meet (`up` is the car's), so that each
  // wheel's ray is cast against those alone.
  static void GatherGround(std::span<WheelCollider* const> wheels, engine::PhysicsWorld& world, engine::Vec3 up,
                           engine::RayRegion& region);
  // Casts the wheel's suspension ray into `region` (GatherGround's, this step) and measures its load
  // and patch speed. `up` is the car's.
  static void SenseGround(WheelWork& work, engine::PhysicsWorld& world, const engine::RayRegion& region,
                          engine::Rigidbody& body, engine::Vec3 up, float steerDegrees, float dt);

  // Steps the spin of wheels turning together (a driven axle behind a locked differential, or one
  // free wheel) `substeps` times over dt with `driveTorque` on the shaft, and leaves each wheel's
  // averaged tyre force in fx, fy. Each force is held to what would stop its patch sliding within
  // dt, so a car at rest settles instead of rocking. The wheels' state is written back.
  // Writes the wheel's state as rolling freely where SenseGround found it, with no tyre forces.
  static void Roll(WheelWork& work, const TyreModel& tyres);

  static void StepSpin(std::span<WheelWork*> shaft, float driveTorque, const TyreModel& tyres, float dt,
                       int substeps);

 private:
  // The wheel's readable state from this step's work.
  static void Record(const WheelWork& work, float minSlipSpeed);
};

}  // namespace vehicle
