/*
 * Turns drags on a touch pad into an axis of the active player's walker. Run writes its axis at
 * each drag event, while Look sums the events in frameLook_ and hands the total over once a frame
 * in OnLateFrame.
 */
#include "game/character/walker_pad.hpp"

#include <algorithm>

#include "game/character/CharacterControl.hpp"
#include "platform/enterexit/enterexit.hpp"

CharacterControl* WalkerPad::ActiveWalker() {
  enterexit::EnterExitManager* manager = enterexit::EnterExitManager::Instance();
  enterexit::EnterExitPlayer* player = manager ? manager->activePlayer() : nullptr;
  return player ? player->GetComponent<CharacterControl>() : nullptr;
}

void WalkerPad::OnBeginDrag(const engine::PointerEventData& event) {
  dragging_ = true;
  OnDrag(event);
}

void WalkerPad::OnDrag(const engine::PointerEventData& event) {
  CharacterControl* walker = ActiveWalker();
  if (!walker) return;
  if (axis == Axis::Run) {
    // With radius 120, a drag of 60 pixels gives 0.5, and one of 180 gives 1.5, which is cut to 1.
    // The floor of 1 prevents a division by zero.
    engine::Vec2 stick = (event.position - event.pressPosition) / std::max(radius, 1.0f);
    const float length = stick.Length();
    walker->RunAxis = length > 1 ? stick / length : stick;
  } else {
    frameLook_ = frameLook_ + event.delta * lookPerPixel;
  }
}

void WalkerPad::OnEndDrag(const engine::PointerEventData&) {
  dragging_ = false;
  if (CharacterControl* walker = ActiveWalker()) (axis == Axis::Run ? walker->RunAxis : walker->LookAxis) = {};
}

// The look of a frame is the drag of that frame: a finger held still turns nothing.
void WalkerPad::OnLateFrame() {
  if (axis != Axis::Look || !dragging_) return;
  if (CharacterControl* walker = ActiveWalker()) walker->LookAxis = frameLook_;
  frameLook_ = {};
}
