/*
 * Merges keyboard, first gamepad and on-screen controls into one set of driver inputs. Each source
 * is laid over the previous one: pedals keep the largest value, steering the strongest request,
 * and nitro is on if any source asks. The result is kept for the frame, so all callers within it
 * see the same inputs.
 */
#include "platform/vehicle/vehicle_inputs.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/input/input_system.hpp"
#include "platform/engine/runtime.hpp"
#include "platform/vehicle/vehicle_settings.hpp"

namespace vehicle {

namespace {

using engine::KeyCode;

constexpr float kStickDeadZone = 0.15f;

// Keys on both sides cancel to 0, and an empty list counts as not held.
float KeyAxis(const engine::InputSystem& input, std::initializer_list<KeyCode> negative,
              std::initializer_list<KeyCode> positive) {
  const auto held = [&](std::initializer_list<KeyCode> keys) {
    return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return input.GetKey(k); });
  };
  return (held(positive) ? 1.0f : 0.0f) - (held(negative) ? 1.0f : 0.0f);
}

// Values outside the zone pass unscaled, so the output jumps from 0 to 0.15 at its edge.
float DeadZone(float value) { return std::abs(value) < kStickDeadZone ? 0.0f : value; }

// The strongest of two requests, keeping its sign.
float Stronger(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }

// Only ever strengthens what is already in `in`, so an untouched screen does not cancel a held
// key.
void AddMobile(const MobileControls& m, MobileController kind, DriverInputs& in) {
  const auto pedal = [&](bool gas, bool brake) {
    in.throttle = std::max(in.throttle, gas ? 1.0f : 0.0f);
    in.brake = std::max(in.brake, brake ? 1.0f : 0.0f);
  };
  switch (kind) {
    case MobileController::TouchScreen:
      pedal(m.gasPressed, m.brakePressed);
      in.steer = Stronger(in.steer, (m.rightPressed ? 1.0f : 0.0f) - (m.leftPressed ? 1.0f : 0.0f));
      break;
    case MobileController::Gyro:
      pedal(m.gasPressed, m.brakePressed);
      in.steer = Stronger(in.steer, engine::Clamp(m.tilt, -1, 1));
      break;
    case MobileController::SteeringWheel:
      pedal(m.gasPressed, m.brakePressed);
      // Without a positive maximum there is nothing to divide by, and the steering stays as it
      // was. A wheel turned 90 of 180 degrees steers 0.5.
      if (m.steeringWheelMaxAngle > 0)
        in.steer = Stronger(in.steer, engine::Clamp(m.steeringWheelAngle / m.steeringWheelMaxAngle, -1, 1));
      break;
    case MobileController::Joystick:
      // One axis serves both pedals: y of 0.6 is throttle 0.6, y of -0.6 is brake 0.6.
      in.throttle = std::max(in.throttle, engine::Clamp(DeadZone(m.joystick.y), 0, 1));
      in.brake = std::max(in.brake, engine::Clamp(-DeadZone(m.joystick.y), 0, 1));
      in.steer = Stronger(in.steer, engine::Clamp(DeadZone(m.joystick.x), -1, 1));
      break;
  }
  in.handbrake = std::max(in.handbrake, m.handbrakePressed ? 1.0f : 0.0f);
  in.nitro = in.nitro || m.nitroPressed;
}

}  // namespace

VehicleInputs::VehicleInputs(engine::Engine& engine) : engine_(engine) {}

// Several physics steps can fall within one frame and reuse the same reading. The reference shows
// newer values after a later frame's poll, so copy it to keep them.
const DriverInputs& VehicleInputs::GetInputs() {
  const int64_t frame = engine_.time().frameCount();
  if (frame != polledFrame_) {
    current_ = Read();
    polledFrame_ = frame;
  }
  return current_;
}

DriverInputs VehicleInputs::Read() const {
  const engine::InputSystem& input = engine_.Get<engine::InputSystem>();
  DriverInputs in;
  in.throttle = std::max(0.0f, KeyAxis(input, {}, {KeyCode::W, KeyCode::UpArrow}));
  in.brake = std::max(0.0f, KeyAxis(input, {}, {KeyCode::S, KeyCode::DownArrow}));
  in.steer = KeyAxis(input, {KeyCode::A, KeyCode::LeftArrow}, {KeyCode::D, KeyCode::RightArrow});
  in.handbrake = input.GetKey(KeyCode::Space) ? 1.0f : 0.0f;
  in.nitro = input.GetKey(KeyCode::LeftShift);
  if (!input.gamepads().empty()) {
    const engine::GamepadState& pad = input.gamepads().front();
    in.throttle = std::max(in.throttle, engine::Clamp01(pad.Axis("RightTrigger")));
    in.brake = std::max(in.brake, engine::Clamp01(pad.Axis("LeftTrigger")));
    // On equal strength the earlier source wins: a held left key beats a stick pushed fully right.
    in.steer = Stronger(in.steer, engine::Clamp(DeadZone(pad.Axis("LeftStickX")), -1, 1));
    in.handbrake = std::max(in.handbrake, pad.Button("A") ? 1.0f : 0.0f);
    in.nitro = in.nitro || pad.Button("B");
  }
  // Touch state counts only when settings exist and enable it; the chosen controller kind decides
  // which fields are read.
  if (const auto* settings = engine_.Find<VehicleSettings>(); settings && settings->mobileControllerEnabled)
    AddMobile(mobile_, settings->mobileController(), in);
  return in;
}

}  // namespace vehicle
