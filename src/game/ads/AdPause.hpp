#pragma once
// Holds the game while an ad covers the screen (ads::Advertisements::OnFullScreenAd). In a race it
// uses the race's own pause (KZ_GameplayManager::Pause: offline the clock and the sound stop) and
// gives it back after, unless the player had paused already; elsewhere it pauses the sound.
#include "platform/engine/engine.hpp"

class AdPause : public engine::Component {
 public:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Advertisements_OnFullScreenAd(bool shown);
  void Resume();

  bool pausedRace_ = false;
  bool pausedSound_ = false;
};
