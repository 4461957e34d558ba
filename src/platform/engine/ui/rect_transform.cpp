/*
 * Works out where an interface object lies by recursion up the hierarchy. CanvasSpaceRect asks
 * ParentRect for the parent's rect, which calls CanvasSpaceRect again until it meets a canvas or
 * runs out of parents; each RectTransform on the way back is laid out in its parent's size and
 * shifted by its corner. Nothing is cached, so each call walks the tree afresh, and ScreenRect
 * scales only the final result.
 */
#include "platform/engine/ui/rect_transform.hpp"

#include "platform/engine/runtime.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/ui_system.hpp"

namespace engine {

namespace {

Rect ParentRect(const GameObject& object) {
  if (const Transform* parent = object.transform().parent()) return CanvasSpaceRect(parent->gameObject());
  const UiScreen& screen = object.engine().Get<UiSystem>().screen();
  return {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 SizeOf(const Rect& r) { return {r.width, r.height}; }

}  // namespace

Rect RectTransform::LayOut(Vec2 parentSize) const {
  const Vec2 from = Mul(anchorMin, parentSize);
  const Vec2 to = Mul(anchorMax, parentSize);
  // Along x, with a parent 200 wide, anchors 0.25 and 0.75, sizeDelta 20, pivot 0.5 and
  // anchoredPosition 10: from is 50, to is 150, size 120, pivotAt 110, and the corner lands at 50.
  const Vec2 size = to - from + sizeDelta;
  const Vec2 pivotAt = from + Mul(to - from, pivot) + anchoredPosition;
  const Vec2 corner = pivotAt - Mul(size, pivot);
  return {corner.x, corner.y, size.x, size.y};
}

Rect RectTransform::rect() const { return LayOut(SizeOf(ParentRect(gameObject()))); }

Rect RectTransform::screenRect() const { return ScreenRect(gameObject()); }

Rect CanvasSpaceRect(const GameObject& object) {
  if (const Canvas* canvas = object.GetComponent<Canvas>()) return {0, 0, canvas->size().x, canvas->size().y};
  const Rect parent = ParentRect(object);
  const RectTransform* layout = object.GetComponent<RectTransform>();
  if (!layout) return parent;
  const Rect local = layout->LayOut(SizeOf(parent));
  return {parent.x + local.x, parent.y + local.y, local.width, local.height};
}

Rect ScreenRect(const GameObject& object) {
  const Canvas* canvas = object.GetComponentInParent<Canvas>(true);
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  const Rect r = CanvasSpaceRect(object);
  return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

}  // namespace engine
