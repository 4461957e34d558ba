/*
 * Builds cars from templates and hands them to the player through the scene manager, which is
 * created on demand. The controller is looked for on the finished copy, not on the template.
 */
#include "platform/vehicle/vehicle_spawner.hpp"

#include "platform/engine/log.hpp"
#include "platform/engine/runtime.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_scene_manager.hpp"

namespace vehicle {

VehicleController* SpawnVehicle(const engine::Template& car, engine::Vec3 position, engine::Quat rotation,
                                bool registerAsPlayer, bool controllable, bool engineRunning) {
  engine::Engine& e = engine::Engine::Current();
  engine::GameObject& copy = e.Instantiate(car, position, rotation);
  auto* controller = copy.GetComponent<VehicleController>();
  if (!controller) {
    engine::Log().Error("SpawnVehicle: car template '" + car.name() +
                        "' has no VehicleController on its root");
    // The copy is already in the scene by now, so a failed spawn has to remove it.
    e.Destroy(&copy);
    return nullptr;
  }
  controller->canControl = controllable;
  controller->engineRunning = engineRunning;
  if (registerAsPlayer) RegisterPlayerVehicle(*controller, controllable, engineRunning);
  return controller;
}

void RegisterPlayerVehicle(VehicleController& car, bool controllable, bool engineRunning) {
  // The manager holds one car, so this replaces any earlier one, whose canControl and
  // engineRunning stay as they were.
  VehicleSceneManager::Get().SetActivePlayerVehicle(&car);
  car.canControl = controllable;
  car.engineRunning = engineRunning;
}

}  // namespace vehicle
