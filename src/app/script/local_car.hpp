#pragma once
// The car the local player drives in the loaded race, or outside a race (free roam) the car the
// player's walker sits in: what drive, autopilot and the car's fields act on.
#include <string>

namespace vehicle {
class VehicleController;
}

namespace app::script {

// Null, with `why`, when its car has not spawned yet, or no race is loaded and no car is driven.
vehicle::VehicleController* LocalCar(std::string& why);

}  // namespace app::script
