#pragma once
// Where a part of the interface sits within its parent's rect. The anchors pick a region of the
// parent (0..1 on each axis; equal anchors pin a point, apart they stretch); sizeDelta is how much
// larger than that region the rect is, and anchoredPosition moves the pivot from the point the
// pivot picks between the anchors. Rects are in canvas units with y up. The object's Transform
// position and scale play no part: only its place in the hierarchy does.
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"

namespace engine {

class RectTransform final : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // In the parent's rect, with the origin at the parent rect's bottom-left corner.
  Rect rect() const;
  // On the screen, in pixels.
  Rect screenRect() const;
  // The rect laid out in a parent of the given size.
  Rect LayOut(Vec2 parentSize) const;
};

// Where an object of an interface tree lies, in canvas units from the screen's bottom-left. A
// canvas fills the screen; an object without a RectTransform fills its parent, or the screen.
Rect CanvasSpaceRect(const GameObject& object);
// The same in screen pixels, by the scale of the nearest canvas above (1 with none).
Rect ScreenRect(const GameObject& object);

}  // namespace engine
