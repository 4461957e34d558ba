#pragma once
// One per free-roam scene: the player this machine plays (the active player) and the car camera,
// which is shown while the active player sits in a car and whenever there is no one on foot here
// (before the walker is spawned it shows the scene), and hidden while the walker's own camera
// looks.
#include <string_view>

#include "platform/engine/engine.hpp"
#include "platform/enterexit/enter_exit_player.hpp"

namespace enterexit {

// The input button that gets into the car in reach and out of the car sat in.
inline constexpr std::string_view kInteractInput = "Interact";

class EnterExitManager final : public engine::Component, public engine::SceneSingleton<EnterExitManager> {
 public:
  // The car camera's object (the chase camera).
  engine::Handle<engine::GameObject> vehicleCamera;

  EnterExitPlayer* activePlayer() const { return activePlayer_.get(); }
  void SetActivePlayer(EnterExitPlayer* player) { activePlayer_ = player; }

  void OnLateFrame() override;

 private:
  engine::Handle<EnterExitPlayer> activePlayer_;
};

// Binds Interact (E, or the pad's X) when the input map lacks it.
void AddInteractBinding(engine::InputMap& map);

}  // namespace enterexit
