/*
 * Keeps the car camera's object off exactly while an active player is on foot, and gives the
 * interact button a default binding.
 */
#include "platform/enterexit/enter_exit_manager.hpp"

namespace enterexit {

void EnterExitManager::OnLateFrame() {
  engine::GameObject* camera = vehicleCamera.get();
  if (!camera) return;
  const EnterExitPlayer* player = activePlayer_.get();
  const bool onFoot = player && !player->inVehicle();
  // Equal flags mean the camera is in the wrong state.
  if (camera->activeSelf() == onFoot) camera->SetActive(!onFoot);
}

void AddInteractBinding(engine::InputMap& map) {
  if (!map.Find(kInteractInput))
    map.Define({.name = std::string(kInteractInput), .positiveKeys = {engine::KeyCode::E}, .gamepadButton = "X"});
}

}  // namespace enterexit
