/*
 * Each frame turns the display's safe area into anchor fractions of the screen's pixel size and
 * writes them to this object's rect.
 */
#include "game/options/SafeAreaFitter.hpp"

void SafeAreaFitter::OnFrame() {
  auto* rect = GetComponent<engine::RectTransform>();
  if (!rect) return;
  const engine::Screen& screen = engine().Get<engine::DisplaySystem>().screen();
  const engine::SafeAnchors anchors =
      engine::AnchorsFor(screen.safeArea(), static_cast<float>(screen.width()), static_cast<float>(screen.height()));
  rect->anchorMin = anchors.min;
  rect->anchorMax = anchors.max;
}
