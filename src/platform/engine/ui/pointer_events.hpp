#pragma once
// What a component implements to hear the pointer. The UI module finds the topmost raycast target
// under the pointer and hands each event to the nearest object, from that target up through its
// parents, with an enabled component implementing the handler; every such component on that
// object hears it.
//   enter/exit   when that nearest object changes as the pointer moves
//   down         on a press; up goes to the same object on release, wherever the pointer is
//   click        on release over the same object the press started on, unless a drag began
//   drag         begin once the pointer has moved a few pixels while held, then every move,
//                end on release
#include "platform/engine/input/key_code.hpp"
#include "platform/engine/math.hpp"

namespace engine {

struct PointerEventData {
  Vec2 position;       // screen pixels
  Vec2 delta;          // since the previous frame
  Vec2 pressPosition;  // where the current press began
  MouseButton button = MouseButton::Left;
};

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& event) = 0;
};

class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& event) = 0;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& event) {}
  virtual void OnDrag(const PointerEventData& event) = 0;
  virtual void OnEndDrag(const PointerEventData& event) {}
};

}  // namespace engine
