#pragma once
// Says so when a crash wipes the slide: a popup with the points lost ("CRASH" over "-1234") that
// shakes for a moment, and a red flash over the screen that fades. Both run on game time, so a
// pause holds them.
#include "platform/engine/engine.hpp"

class KZ_PlayerManager;

class CrashPopup : public engine::Component {
 public:
  engine::Handle<engine::GameObject> popup;  // hidden until a crash
  engine::Handle<engine::Text> pointsLost;
  engine::Handle<engine::Image> flash;  // covers the screen; see-through until a crash
  float shownSeconds = 1.5f;
  float shakeSeconds = 0.3f;
  float shakeRange = 24;  // canvas units, the full width of the jitter
  float flashSeconds = 0.4f;
  float flashOpacity = 0.45f;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  void PlayerManager_OnSlideCrashed(KZ_PlayerManager* player, float lost);
  void SetFlash(float opacity);

  float since_ = -1;  // s since the last crash; below 0 when none is showing
  engine::Vec2 rest_;
};
