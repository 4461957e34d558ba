#pragma once
// One per scene: knows which car the player drives.
#include "platform/engine/object.hpp"
#include "platform/vehicle/scene_singleton.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace vehicle {

class VehicleSceneManager final : public engine::Component, public SceneSingleton<VehicleSceneManager> {
 public:
  // The scene's manager; made on an object of its own in the active scene when there is none.
  static VehicleSceneManager& Get();

  // The car the player's inputs drive, or nullptr (none, or it has been destroyed).
  VehicleController* activePlayerVehicle() const { return activePlayerVehicle_.get(); }
  void SetActivePlayerVehicle(VehicleController* car) { activePlayerVehicle_ = car; }

 private:
  engine::Handle<VehicleController> activePlayerVehicle_;
};

}  // namespace vehicle
