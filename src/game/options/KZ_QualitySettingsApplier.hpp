#pragma once
// Applies the stored options the game applies itself, at its start and after every change: the
// main camera's draw distance, the global and the music volume, and the picture switches (the
// anti-aliasing and the shadows) on top of the engine's quality level. At its start it also brings
// back the quality level a player chose in an earlier run.
#include "platform/engine/engine.hpp"

class KZ_QualitySettingsApplier : public engine::Component,
                                  public engine::SceneSingleton<KZ_QualitySettingsApplier> {
 public:
  // The soundtrack plays at this share of the stored music volume.
  static constexpr float kMusicShare = 0.5f;

  void Check();

  void OnEnabled() override;
  void OnDisabled() override;
  void OnStarted() override;

 private:
  void OptionsManager_OnOptionsChanged();
};
