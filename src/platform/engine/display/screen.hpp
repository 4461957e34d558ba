#pragma once
// The screen as game code reads it: size, density, orientation, the safe area and full-screen
// mode. The display module refreshes it from the window device at the start of every frame.
#include "platform/engine/display/window_device.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/math.hpp"

namespace engine {

// The anchors that put an interface rect on `area` of a `width` x `height` pixel surface: shares of
// the surface from its lower-left corner (the whole of it while it has no size yet).
struct SafeAnchors {
  Vec2 min, max;
};
SafeAnchors AnchorsFor(const Rect& area, float width, float height);

class Screen {
 public:
  int width() const { return state_.width; }
  int height() const { return state_.height; }
  float dpi() const { return state_.dpi; }
  bool fullScreen() const { return state_.fullScreen; }
  ScreenOrientation orientation() const { return state_.orientation; }
  // In pixels from the lower-left corner; the whole screen unless the device reports less.
  Rect safeArea() const;

  // Requests, applied by the window; the values above change once it reports them.
  void SetResolution(int width, int height, bool fullScreen);
  void setFullScreen(bool fullScreen);
  void setOrientation(ScreenOrientation orientation);

  // New width and height, raised at the start of the frame that first sees them.
  Event<int, int> resolutionChanged;

 private:
  friend class DisplaySystem;
  void Attach(WindowDevice& device) { device_ = &device; }
  void Refresh();

  WindowDevice* device_ = nullptr;
  WindowState state_;
};

}  // namespace engine
