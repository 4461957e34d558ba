#pragma once
// The lobby's place in the build list until the lobby exists: online races turned away for want of
// a room land here. It says why on screen and goes back to the start scene.
#include "platform/engine/engine.hpp"

namespace content {

inline constexpr const char* kLobbyPlaceholderMessage = "Online races need the lobby, which is coming soon";

class ReturnToStart : public engine::Component {
 public:
  float delay = 2;  // s of unscaled time: a pause from a race must not hold the player here

  void OnStarted() override;

 private:
  engine::Routine Return();
};

// "Lobby Message" (a canvas with the message label) and "Return To Start", in `scene`.
void BuildLobbyPlaceholder(engine::Scene& scene);

}  // namespace content
