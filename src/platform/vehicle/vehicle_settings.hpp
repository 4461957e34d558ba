#pragma once
// The package's settings for the run: whether on-screen controls are used and which kind.
#include "platform/engine/module.hpp"

namespace engine {
class Engine;
}

namespace vehicle {

enum class MobileController { TouchScreen = 0, Gyro = 1, SteeringWheel = 2, Joystick = 3 };

class VehicleSettings final : public engine::Module {
 public:
  explicit VehicleSettings(engine::Engine&) {}

  bool mobileControllerEnabled = false;
  MobileController mobileController() const { return mobileController_; }
  // Takes the kind by number, 0 to 3; another number is reported and the kind kept.
  bool SetMobileController(int kind);

 private:
  MobileController mobileController_ = MobileController::TouchScreen;
};

// The current engine's vehicle settings.
VehicleSettings& Settings();

}  // namespace vehicle
