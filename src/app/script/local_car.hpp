#pragma once
// The car the local player drives in the loaded race: what drive, autopilot and the car's fields
// act on.
#include <string>

namespace vehicle {
class VehicleController;
}

namespace app::script {

// Null, with `why`, when no race is loaded or its car has not spawned yet.
vehicle::VehicleController* LocalCar(std::string& why);

}  // namespace app::script
