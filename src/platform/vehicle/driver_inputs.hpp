#pragma once
// What a driver asks of a car in one step, whoever the driver is (keys, touch, autopilot, network).
namespace vehicle {

struct DriverInputs {
  float throttle = 0;   // 0..1
  float brake = 0;      // 0..1; also reverses once the car has stopped
  float steer = 0;      // -1 full left .. +1 full right
  float handbrake = 0;  // 0..1, locks the rear wheels at 1
  bool nitro = false;   // boosts while the car's nitro is enabled
};

}  // namespace vehicle
