#pragma once
// Fits its own interface rect to the screen's safe area once, when it starts, measured against
// its canvas's pixel size. It does not follow later turns of the screen (SafeAreaFitter does).
#include "platform/engine/engine.hpp"

class ScreenSafeArea : public engine::Component {
 public:
  engine::Handle<engine::Canvas> canvas;
  engine::Handle<engine::RectTransform> panelSafeArea;
  engine::Rect currentSafeArea;
  engine::ScreenOrientation currentOrientation = engine::ScreenOrientation::AutoRotation;

  void OnStarted() override;

 private:
  void Record();
};
