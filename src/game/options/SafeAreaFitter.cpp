/*
 * Turns the safe area into anchors, as fractions of the surface, and sets them on its own rect
 * each frame.
 */
#include "game/options/SafeAreaFitter.hpp"

SafeAnchors AnchorsFor(const engine::Rect& area, float width, float height) {
  if (width <= 0 || height <= 0) return {{0, 0}, {1, 1}};  // nothing on screen yet: the whole of it
  // On a 2000 x 1000 surface, an area from x 100 to 1900 over the full height gives min (0.05, 0)
  // and max (0.95, 1).
  return {{area.x / width, area.y / height}, {area.xMax() / width, area.yMax() / height}};
}

void SafeAreaFitter::OnFrame() {
  auto* rect = GetComponent<engine::RectTransform>();
  if (!rect) return;
  const engine::Screen& screen = engine().Get<engine::DisplaySystem>().screen();
  const SafeAnchors anchors =
      AnchorsFor(screen.safeArea(), static_cast<float>(screen.width()), static_cast<float>(screen.height()));
  rect->anchorMin = anchors.min;
  rect->anchorMax = anchors.max;
}
