#pragma once
// The player's driving inputs, polled once per frame from the engine's input module (keys and the
// first gamepad) and, when the settings enable them, the on-screen controls of the chosen mobile
// controller kind. Keys: W / up throttle, S / down brake and reverse, A D / arrows steer, Space
// handbrake, Left Shift nitro. Gamepad: right trigger throttle, left trigger brake, left stick
// steers, A handbrake, B nitro.
#include <cstdint>

#include "platform/engine/module.hpp"
#include "platform/vehicle/driver_inputs.hpp"
#include "platform/vehicle/mobile_controls.hpp"

namespace engine {
class Engine;
}

namespace vehicle {

class VehicleInputs final : public engine::Module {
 public:
  explicit VehicleInputs(engine::Engine& engine);

  // This frame's inputs (read once per frame; later calls in the frame give the same values).
  const DriverInputs& GetInputs();
  MobileControls& mobileControls() { return mobile_; }

 private:
  DriverInputs Read() const;

  engine::Engine& engine_;
  MobileControls mobile_;
  DriverInputs current_;
  int64_t polledFrame_ = -1;
};

}  // namespace vehicle
