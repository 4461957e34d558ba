#pragma once
// Fades a panel in over about a second each time it is shown. It runs on unscaled time, so a panel
// shown while the game is paused (the pause menu) still appears. Hiding the panel mid-fade stops
// the fade; the next showing starts again from transparent.
#include "platform/engine/engine.hpp"

class KZ_UIFade : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 1;

  engine::Handle<engine::CanvasGroup> canvasGroup;  // the group on the same object unless set

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  engine::Routine Fade();
};
