#pragma once
// The on-screen controls' state, written by the interface layer that draws them and read by the
// input poll. Which fields count depends on the chosen mobile controller kind:
//   touch screen    the pedal, steer-left and steer-right buttons
//   gyro            the pedal buttons and the device's tilt
//   steering wheel  the pedal buttons and the on-screen wheel's angle
//   joystick        the stick: forward is throttle, back is brake, sideways steers
// Handbrake and nitro buttons count with every kind.
#include "platform/engine/math.hpp"

namespace vehicle {

struct MobileControls {
  bool gasPressed = false;
  bool brakePressed = false;
  bool leftPressed = false;
  bool rightPressed = false;
  bool handbrakePressed = false;
  bool nitroPressed = false;
  float tilt = 0;                // device roll, -1 (left) .. 1 (right) at full steering tilt
  float steeringWheelAngle = 0;  // degrees, positive to the right
  float steeringWheelMaxAngle = 270;
  engine::Vec2 joystick;  // -1..1 each way, up and right positive
};

}  // namespace vehicle
