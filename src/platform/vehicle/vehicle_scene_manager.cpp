/*
 * Looks the manager up on each call and creates one only when the lookup finds none.
 */
#include "platform/vehicle/vehicle_scene_manager.hpp"

#include "platform/engine/runtime.hpp"

namespace vehicle {

VehicleSceneManager& VehicleSceneManager::Get() {
  if (VehicleSceneManager* found = Instance()) return *found;
  return engine::Engine::Current().CreateObject("Vehicle Scene Manager").AddComponent<VehicleSceneManager>();
}

}  // namespace vehicle
