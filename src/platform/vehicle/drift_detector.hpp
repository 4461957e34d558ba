#pragma once
// Whether the car is drifting, with hysteresis so the flag does not chatter. The slide angle is
// the angle between the heading and the direction of travel over the ground. The flag goes up when
// the angle passes onAngle while the car is faster than minSpeed with at least two wheels on the
// ground; it comes down when the angle falls below offAngle, when the car slows under minSpeed,
// when it slides backwards (past maxAngle), or once it has been off the ground for airborneGrace.
namespace vehicle {

class DriftDetector {
 public:
  float onAngle = 0.2f;        // rad
  float offAngle = 0.1f;       // rad
  float maxAngle = 1.75f;      // rad; beyond this the car is spinning, not drifting
  float minSpeed = 20;         // km/h
  float airborneGrace = 0.3f;  // s

  // `angle` signed radians (positive sliding to the right), `speedKmh`, grounded wheel count.
  void Update(float dt, float angle, float speedKmh, int groundedWheels);
  bool isDrifting() const { return drifting_; }
  float angle() const { return angle_; }

 private:
  bool drifting_ = false;
  float angle_ = 0;
  float airborne_ = 0;
};

}  // namespace vehicle
