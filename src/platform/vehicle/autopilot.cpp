#include "platform/vehicle/autopilot.hpp"

namespace vehicle {

void Autopilot::OnEnabled() {
  if (auto* car = GetComponent<VehicleController>()) car->SetDriver(this);
}

void Autopilot::OnDisabled() {
  if (auto* car = GetComponent<VehicleController>(); car && car->driver() == this) car->SetDriver(nullptr);
}

DriverInputs Autopilot::Drive(VehicleController&, float) { return {}; }

}  // namespace vehicle
