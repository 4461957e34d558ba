#pragma once
// The seam to the game's window. A windowed backend reports the window's size and takes the
// full-screen and vertical-sync requests; the null device is a fixed screen that tests can change.
#include "platform/engine/math.hpp"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// What the window looks like right now, in pixels.
struct WindowState {
  int width = 1280;
  int height = 720;
  float dpi = 96;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  bool fullScreen = false;
  // The part no notch or rounded corner covers; an empty rectangle means the whole screen.
  Rect safeArea;
};

class WindowDevice {
 public:
  virtual ~WindowDevice() = default;
  // Read at the start of every frame.
  virtual WindowState Poll() = 0;
  virtual void SetResolution(int width, int height, bool fullScreen) = 0;
  virtual void SetFullScreen(bool fullScreen) = 0;
  // A concrete orientation, or AutoRotation to let the device follow how it is held.
  virtual void SetOrientation(ScreenOrientation orientation) = 0;
  // 0: present at once, 1: every vertical blank, 2: every second one.
  virtual void SetVSync(int count) = 0;
};

// No window: requests take effect on the next poll, as a real window's would.
class NullWindowDevice final : public WindowDevice {
 public:
  WindowState Poll() override { return state_; }
  void SetResolution(int width, int height, bool fullScreen) override {
    state_.width = width;
    state_.height = height;
    state_.fullScreen = fullScreen;
  }
  void SetFullScreen(bool fullScreen) override { state_.fullScreen = fullScreen; }
  void SetOrientation(ScreenOrientation orientation) override {
    if (orientation != ScreenOrientation::AutoRotation) state_.orientation = orientation;
  }
  void SetVSync(int count) override { vSyncCount_ = count; }

  // For tests: what the "window" reports next, and the last vertical-sync request.
  WindowState& state() { return state_; }
  int vSyncCount() const { return vSyncCount_; }

 private:
  WindowState state_;
  int vSyncCount_ = 0;
};

}  // namespace engine
