#pragma once
// Engine, automatic gearbox and final drive. The engine's torque follows a curve over its speed
// scaled to the car's maximum engine torque; the box shifts up above upshiftRpm and down below
// downshiftRpm, and reverse is chosen while the car stands and the driver brakes.
#include <vector>

#include "platform/engine/math.hpp"

namespace vehicle {

enum class DriveAxle { Rear, Front, All };

class Drivetrain {
 public:
  DriveAxle driveAxle = DriveAxle::Rear;
  std::vector<float> gearRatios{3.4f, 2.2f, 1.6f, 1.25f, 1.0f, 0.82f};
  float reverseRatio = 3.2f;
  float finalDrive = 3.7f;
  float efficiency = 0.9f;
  float idleRpm = 900;
  float maxRpm = 7200;  // the limiter cuts the torque above this
  float launchRpm = 3500;  // under full throttle the clutch slips to hold the engine here (a launch)
  float upshiftRpm = 6600;
  float downshiftRpm = 3200;
  float shiftTime = 0.15f;      // s without drive while a gear changes
  float minGearTime = 0.6f;     // s in a gear before the next shift
  float engineBraking = 0.12f;  // share of the maximum torque held back off throttle at max rpm
  // Share of the maximum engine torque over engine speed (rpm, share), in rising rpm.
  std::vector<engine::Vec2> torqueCurve{
      {800, 0.55f}, {2500, 0.85f}, {4500, 1.0f}, {6200, 0.92f}, {7200, 0.75f}};

  // Torque at the driven axle (N m, all driven wheels together) for this step. `wheelSpin` is the
  // driven wheels' mean spin and `roadSpin` the spin they would have rolling at the car's speed
  // along its heading (rad/s). The box shifts up by engine speed, so a wheelspin can carry it up a
  // gear, but never into a gear the road speed would lug; it shifts down by road speed.
  float Update(float dt, float throttle, float brake, float wheelSpin, float roadSpin, float maxEngineTorque,
               bool engineRunning);
  // True while the box is in reverse: the brake pedal then drives backwards.
  bool reversing() const { return gear_ < 0; }
  // -1 reverse, 1.. forward gears.
  int gear() const { return gear_; }
  float rpm() const { return rpm_; }
  float TorqueShare(float rpm) const;
  float Ratio() const;
  // Engine turns per wheel turn in `gear` (-1 reverse, 1.. forward), final drive included.
  float RatioOf(int gear) const;

 private:
  void Shift(float dt, float engineRpm, float roadSpin);

  int gear_ = 1;
  float rpm_ = 0;
  float shiftTimer_ = 0;  // counts down the shift, then up the time in the gear
};

}  // namespace vehicle
