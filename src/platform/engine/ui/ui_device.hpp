#pragma once
// What the UI module hands a drawing backend once a frame, after the game has moved everything:
// the screen and the shown canvases back to front. The backend walks each canvas with
// Canvas::VisitElements and draws what it finds there (ScreenRect and EffectiveAlpha place and fade
// each part). A backend that reads the pointer itself feeds it back with UiSystem::ProcessPointer.
#include <vector>

#include "platform/engine/ui/ui_screen.hpp"

namespace engine {

class Canvas;

struct UiFrame {
  UiScreen screen;
  std::vector<Canvas*> canvases;
};

class UiDevice {
 public:
  virtual ~UiDevice() = default;
  virtual void Present(const UiFrame& frame) = 0;
};

// Draws nothing: headless runs and tests.
class NullUiDevice final : public UiDevice {
 public:
  void Present(const UiFrame&) override {}
};

}  // namespace engine
