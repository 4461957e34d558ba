#pragma once
// The start countdown on screen: each beat of the gameplay manager's countdown shows its number
// ("3", "2", "1", then "GO") with a beep, a higher one for GO, which stays up a moment after the
// race has started. It sits on a canvas of its own, since the HUD's stays hidden until the start.
#include <memory>

#include "platform/engine/engine.hpp"

class RaceCountdown : public engine::Component {
 public:
  engine::Handle<engine::Text> label;  // hidden between countdowns
  std::shared_ptr<const engine::AudioClip> beepClip;
  std::shared_ptr<const engine::AudioClip> goClip;
  float goShownSeconds = 0.8f;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void GameplayManager_OnCountdown(int secondsLeft);
  engine::Routine HideAfterGo();
};
