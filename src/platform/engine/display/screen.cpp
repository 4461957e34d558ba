/*
 * Answers reads from the window state last polled; the setters pass requests to the device and
 * leave that state alone, so a device must be attached before they or Refresh run.
 */
#include "platform/engine/display/screen.hpp"

#include <string>

#include "platform/engine/log.hpp"

namespace engine {

SafeAnchors AnchorsFor(const Rect& area, float width, float height) {
  if (width <= 0 || height <= 0) return {{0, 0}, {1, 1}};
  // On a surface 1280 wide, an area from x 64 to x 1216 gives anchors 0.05 and 0.95.
  return {{area.x / width, area.y / height}, {area.xMax() / width, area.yMax() / height}};
}

Rect Screen::safeArea() const {
  const Rect& area = state_.safeArea;
  if (area.width <= 0 || area.height <= 0)
    return {0, 0, static_cast<float>(state_.width), static_cast<float>(state_.height)};
  return area;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
  if (width <= 0 || height <= 0) {
    Log().Error("Screen::SetResolution ignored a size of " + std::to_string(width) + "x" +
                std::to_string(height) + ": both sides must be positive");
    return;
  }
  device_->SetResolution(width, height, fullScreen);
}

void Screen::setFullScreen(bool fullScreen) { device_->SetFullScreen(fullScreen); }

void Screen::setOrientation(ScreenOrientation orientation) { device_->SetOrientation(orientation); }

void Screen::Refresh() {
  const WindowState next = device_->Poll();
  const bool resized = next.width != state_.width || next.height != state_.height;
  // Stored before the event is raised, so handlers that read the getters see the new size.
  state_ = next;
  if (resized) resolutionChanged.Raise(state_.width, state_.height);
}

}  // namespace engine
