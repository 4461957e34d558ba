/*
 * Takes a snapshot of the screen's orientation and safe area, then turns that safe area into the
 * panel's anchors, as fractions of the canvas's pixel size.
 */
#include "game/options/ScreenSafeArea.hpp"

void ScreenSafeArea::Record() {
  const engine::Screen& screen = engine().Get<engine::DisplaySystem>().screen();
  currentOrientation = screen.orientation();
  currentSafeArea = screen.safeArea();
}

void ScreenSafeArea::OnStarted() {
  panelSafeArea = GetComponent<engine::RectTransform>();
  Record();
  engine::RectTransform* panel = panelSafeArea.get();
  if (!panel) return;
  // The assigned canvas comes first; the search through the parents is only the fallback.
  engine::Canvas* surface = canvas.get();
  if (!surface) surface = GetComponentInParent<engine::Canvas>();
  if (!surface) {
    engine::Log().Error("ScreenSafeArea on '" + objectName() + "' has no canvas to measure");
    return;
  }
  const engine::Rect pixels = engine::ScreenRect(surface->gameObject());
  const engine::SafeAnchors anchors = engine::AnchorsFor(currentSafeArea, pixels.width, pixels.height);
  panel->anchorMin = anchors.min;
  panel->anchorMax = anchors.max;
  Record();
}
