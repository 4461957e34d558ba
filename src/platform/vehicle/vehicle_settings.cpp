/*
 * Range-checks the choice of on-screen controller kind and fetches the settings module from the
 * current engine.
 */
#include "platform/vehicle/vehicle_settings.hpp"

#include <string>

#include "platform/engine/log.hpp"
#include "platform/engine/runtime.hpp"

namespace vehicle {

bool VehicleSettings::SetMobileController(int kind) {
  if (kind < 0 || kind > 3) {
    engine::Log().Error("SetMobileController: kind " + std::to_string(kind) +
                        " is not one of 0 (touch screen), 1 (gyro), 2 (steering wheel), 3 (joystick)");
    return false;
  }
  // The check above keeps this cast on a declared enumerator, since they run from 0 to 3.
  mobileController_ = static_cast<MobileController>(kind);
  return true;
}

VehicleSettings& Settings() { return engine::Engine::Current().Get<VehicleSettings>(); }

}  // namespace vehicle
