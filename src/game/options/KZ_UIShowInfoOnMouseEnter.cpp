#include "game/options/KZ_UIShowInfoOnMouseEnter.hpp"

#include <algorithm>

namespace {

// The pivot's position along one axis that keeps a box of `size` within [0, bound]; a box larger
// than the screen keeps its low edge on screen.
float KeepOnScreen(float pivotAt, float size, float pivot, float bound) {
  pivotAt = std::min(pivotAt, bound - size * (1 - pivot));
  return std::max(pivotAt, size * pivot);
}

}  // namespace

void KZ_UIShowInfoOnMouseEnter::OnStarted() {
  if (engine::GameObject* box = info.get()) box->SetActive(false);
}

void KZ_UIShowInfoOnMouseEnter::OnPointerEnter(const engine::PointerEventData&) {
  if (engine::GameObject* box = info.get()) box->SetActive(true);
}

void KZ_UIShowInfoOnMouseEnter::OnPointerExit(const engine::PointerEventData&) {
  if (engine::GameObject* box = info.get()) box->SetActive(false);
}

void KZ_UIShowInfoOnMouseEnter::OnFrame() {
  engine::GameObject* box = info.get();
  if (box && box->activeInHierarchy()) PlaceAt(engine().Get<engine::InputSystem>().mousePosition());
}

void KZ_UIShowInfoOnMouseEnter::PlaceAt(engine::Vec2 pointer) {
  engine::GameObject& box = *info.get();
  auto* layout = box.GetComponent<engine::RectTransform>();
  if (!layout) return;  // a box without a rect fills its parent and cannot follow the pointer

  const engine::UiScreen& screen = engine().Get<engine::UiSystem>().screen();
  const engine::Rect now = engine::ScreenRect(box);
  engine::Vec2 at{pointer.x + offsetX, pointer.y + offsetY};
  if (at.x + now.width * (1 - layout->pivot.x) > static_cast<float>(screen.width)) at.x = pointer.x - offsetX;
  at.x = KeepOnScreen(at.x, now.width, layout->pivot.x, static_cast<float>(screen.width));
  at.y = KeepOnScreen(at.y, now.height, layout->pivot.y, static_cast<float>(screen.height));

  // Screen pixels to the anchored position that puts the pivot there.
  const engine::Canvas* canvas = box.GetComponentInParent<engine::Canvas>(true);
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  const engine::Vec2 pivotNow{now.x + now.width * layout->pivot.x, now.y + now.height * layout->pivot.y};
  layout->anchoredPosition = layout->anchoredPosition + (at - pivotNow) / scale;
}
