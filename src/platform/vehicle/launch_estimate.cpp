/*
 * Simulates a flat-out launch in fixed 10 ms steps and counts the time to a target speed. Driven
 * first works out what the driven tyres can carry with the car at rest. LaunchSeconds then steps
 * speed, gear and shift timer together until the target or the time limit is reached.
 */
#include "platform/vehicle/launch_estimate.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/physics/rigidbody.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/wheel_collider.hpp"

namespace vehicle {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kKmhToMs = 1 / 3.6f;
constexpr float kRadPerSecToRpm = 60.0f / (2.0f * engine::kPi);
constexpr float kStepSeconds = 0.01f;

struct DrivenAxle {
  int wheels = 0;
  float radius = 0;      // m
  float tractionN = 0;   // the driven tyres' peak force under their share of the weight
};

// The driven wheels and what they carry standing still: the axles share the weight by where the
// centre of mass sits between them.
DrivenAxle Driven(const VehicleController& car, const engine::Rigidbody& body) {
  float frontZ = 0, rearZ = 0;
  int fronts = 0, rears = 0;
  for (const WheelCollider* w : car.wheels()) {
    const float z = car.transform().InverseTransformPoint(w->transform().position()).z;
    (w->axle == Axle::Front ? frontZ : rearZ) += z;
    ++(w->axle == Axle::Front ? fronts : rears);
  }
  // An even split stands when one axle has no wheels or the axles are not apart. Otherwise, with
  // axles at z 1.3 and -1.3 and the centre of mass at 0.1, the rear carries 1.2 / 2.6, about 0.46
  // of the weight.
  float rearShare = 0.5f;
  if (fronts > 0 && rears > 0) {
    frontZ /= static_cast<float>(fronts);
    rearZ /= static_cast<float>(rears);
    if (frontZ - rearZ > 1e-3f) rearShare = engine::Clamp01((frontZ - body.centerOfMass().z) / (frontZ - rearZ));
  }
  const DriveAxle axle = car.drivetrain.driveAxle;
  DrivenAxle driven;
  for (const WheelCollider* w : car.wheels()) {
    const bool rear = w->axle == Axle::Rear;
    if (axle != DriveAxle::All && (axle == DriveAxle::Rear) != rear) continue;
    // With all wheels driven the whole weight is spread evenly over them, so rearShare plays no
    // part.
    const float axleShare = axle == DriveAxle::All ? 1.0f : (rear ? rearShare : 1 - rearShare);
    const int onAxle = axle == DriveAxle::All ? fronts + rears : (rear ? rears : fronts);
    const float load = body.mass() * kGravity * axleShare / static_cast<float>(std::max(onAxle, 1));
    driven.tractionN += car.tyres.Friction(load) * w->gripMultiplier * load;
    // The last driven wheel visited gives the radius used for the whole axle.
    driven.radius = w->radius;
    ++driven.wheels;
  }
  return driven;
}

}  // namespace

float LaunchSeconds(const VehicleController& car, float kmh, float limitSeconds) {
  const engine::Rigidbody* body = car.rigidbody();
  if (!body || body->mass() <= 0) return limitSeconds;
  const DrivenAxle driven = Driven(car, *body);
  if (driven.wheels == 0 || driven.radius <= 0) return limitSeconds;
  const Drivetrain& box = car.drivetrain;
  const int top = std::max(static_cast<int>(box.gearRatios.size()), 1);
  // A speed the car may not reach is cut to its own limit: asked for 200 with maxSpeed 150, this
  // times the run to 150.
  const float target = std::min(kmh, car.maxSpeed) * kKmhToMs;
  const float grip = car.tractionControl.enabled ? driven.tractionN : driven.tractionN * car.tyres.slidingShare;
  const float rolling = car.rollingResistance * body->mass() * kGravity;

  // shifting runs from shiftTime (no drive) down through 0 and on down the time spent in the gear.
  float v = 0, seconds = 0, shifting = 0;
  int gear = 1;
  // At 10 m/s on 0.34 m wheels with a total ratio of 12.58, this gives about 3,530 rpm.
  const auto rpmIn = [&](int g) { return v / driven.radius * box.RatioOf(g) * kRadPerSecToRpm; };
  while (v < target) {
    if (seconds >= limitSeconds) return limitSeconds;
    // The shift also needs the next gear to stay above downshiftRpm: from 6,600 rpm, ratios 3.4 to
    // 2.2 land near 4,270, well clear of 3,200.
    if (-shifting >= box.minGearTime && rpmIn(gear) > box.upshiftRpm && gear < top &&
        rpmIn(gear + 1) > box.downshiftRpm) {
      ++gear;
      shifting = box.shiftTime;
    }
    // Below launchRpm the clutch is taken to slip, so a standing car still gets torque from the
    // curve.
    const float rpm = std::max(rpmIn(gear), box.launchRpm);
    float drive = 0;
    if (shifting <= 0 && rpm < box.maxRpm) {
      drive = car.maxEngineTorque * box.TorqueShare(rpm) * box.RatioOf(gear) * box.efficiency / driven.radius;
      if (drive > driven.tractionN) drive = grip;
    }
    const float pull = drive - car.airDrag * v * v - rolling;
    // Flat out with nothing left to pull: it gets no faster.
    if (pull <= 0 && shifting <= 0) return limitSeconds;
    // While a gear changes the pull is negative, and the floor at zero keeps the car from rolling
    // backwards.
    v = std::max(v + pull / body->mass() * kStepSeconds, 0.0f);
    shifting -= kStepSeconds;
    seconds += kStepSeconds;
  }
  return seconds;
}

}  // namespace vehicle
