/*
 * Compares each pointer sample with the state left by the last one and sends out the differences.
 * Process updates hover first, then runs every button through its own Press record, so buttons
 * held together do not disturb each other. Targets are kept as handles between samples, because
 * handlers may destroy objects.
 */
#include "platform/engine/ui/pointer_router.hpp"

#include "platform/engine/input/input_system.hpp"
#include "platform/engine/ui/handler_lookup.hpp"
#include "platform/engine/ui/pointer_events.hpp"

namespace engine {

PointerSample PointerFromInput(const InputSystem& input) {
  PointerSample sample{input.mousePosition(), {}};
  for (size_t b = 0; b < kMouseButtonCount; ++b)
    sample.held[b] = input.GetMouseButton(static_cast<MouseButton>(b));
  return sample;
}

void PointerRouter::Process(const PointerSample& sample, GameObject* hit) {
  // The first sample has no predecessor, so its delta is zero instead of a jump from the origin.
  const Vec2 delta = seenPointer_ ? sample.position - lastPosition_ : Vec2{};
  seenPointer_ = true;
  lastPosition_ = sample.position;
  UpdateHover(hit, sample, delta);
  for (size_t b = 0; b < kMouseButtonCount; ++b)
    ProcessButton(static_cast<MouseButton>(b), sample.held[b], hit, sample.position, delta);
}

void PointerRouter::UpdateHover(GameObject* hit, const PointerSample& sample, Vec2 delta) {
  // An enter handler anywhere up the chain wins; an object that handles only exit is tracked when
  // there is none.
  GameObject* target = FindHandlerTarget<PointerEnterHandler>(hit);
  if (!target) target = FindHandlerTarget<PointerExitHandler>(hit);
  if (target == hovered_.get()) return;
  const PointerEventData event{sample.position, delta, sample.position, MouseButton::Left};
  SendToHandlers<PointerExitHandler>(hovered_.get(), [&](PointerExitHandler& h) { h.OnPointerExit(event); });
  // Set before the enter events go out, so hovered_ already names the new object while they run.
  hovered_ = target;
  SendToHandlers<PointerEnterHandler>(target, [&](PointerEnterHandler& h) { h.OnPointerEnter(event); });
}

void PointerRouter::ProcessButton(MouseButton button, bool heldNow, GameObject* hit, Vec2 position,
                                  Vec2 delta) {
  Press& press = presses_[static_cast<size_t>(button)];
  const bool wasHeld = press.held;
  press.held = heldNow;
  // The targets are fixed at the press, so later movement cannot redirect the release or the drag.
  if (heldNow && !wasHeld) {
    press.pressPosition = position;
    press.dragging = false;
    press.eligibleForClick = true;
    press.downTarget = FindHandlerTarget<PointerDownHandler>(hit);
    press.upTarget = FindHandlerTarget<PointerUpHandler>(hit);
    press.clickTarget = FindHandlerTarget<PointerClickHandler>(hit);
    press.dragTarget = FindHandlerTarget<DragHandler>(hit);
  }
  const PointerEventData event{position, delta, press.pressPosition, button};

  if (heldNow && !wasHeld)
    SendToHandlers<PointerDownHandler>(press.downTarget.get(),
                                       [&](PointerDownHandler& h) { h.OnPointerDown(event); });

  // Without a drag target no drag can begin, so the press stays eligible for a click however far
  // the pointer travels.
  if (heldNow && wasHeld && press.dragTarget) {
    // Measured from the press point, not per frame: an offset of (3, 4) has length 5 and starts
    // the drag. OnDrag can follow OnBeginDrag in the same sample.
    if (!press.dragging && (position - press.pressPosition).Length() >= kDragThreshold) {
      press.dragging = true;
      press.eligibleForClick = false;
      SendToHandlers<DragHandler>(press.dragTarget.get(), [&](DragHandler& h) { h.OnBeginDrag(event); });
    }
    if (press.dragging && delta != Vec2{})
      SendToHandlers<DragHandler>(press.dragTarget.get(), [&](DragHandler& h) { h.OnDrag(event); });
  }

  if (!heldNow && wasHeld) {
    SendToHandlers<PointerUpHandler>(press.upTarget.get(),
                                     [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    // Compares handler objects, not raw hits, so pressing one child of a button and releasing over
    // another still clicks it.
    GameObject* releasedOver = FindHandlerTarget<PointerClickHandler>(hit);
    if (press.eligibleForClick && releasedOver && releasedOver == press.clickTarget.get())
      SendToHandlers<PointerClickHandler>(releasedOver,
                                          [&](PointerClickHandler& h) { h.OnPointerClick(event); });
    if (press.dragging)
      SendToHandlers<DragHandler>(press.dragTarget.get(), [&](DragHandler& h) { h.OnEndDrag(event); });
    // Forgets the targets and flags only after up, click and end-drag have been sent, as they read
    // them.
    press = Press{};
  }
}

}  // namespace engine
