#pragma once
// Putting cars into the scene and handing one to the player.
#include "platform/engine/math.hpp"
#include "platform/engine/template.hpp"

namespace vehicle {

class VehicleController;

// A copy of the car template at the given place. With registerAsPlayer it becomes the scene's
// active player vehicle; `controllable` and `engineRunning` set its can-control flag and engine.
// A template that builds no VehicleController is reported, its copy removed, and nullptr returned.
VehicleController* SpawnVehicle(const engine::Template& car, engine::Vec3 position, engine::Quat rotation,
                                bool registerAsPlayer, bool controllable, bool engineRunning);

// Makes the car the scene's active player vehicle, controllable or not, its engine running or not.
void RegisterPlayerVehicle(VehicleController& car, bool controllable, bool engineRunning);

}  // namespace vehicle
