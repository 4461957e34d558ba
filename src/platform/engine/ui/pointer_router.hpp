#pragma once
// Turns successive pointer samples into the enter/exit/down/up/click/drag events of
// pointer_events.hpp. It is told what the pointer is over; finding that is the raycast's job.
#include <array>

#include "platform/engine/handle.hpp"
#include "platform/engine/input/key_code.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"

namespace engine {

class InputSystem;

// The pointer as the interface reads it: where it is and which buttons are held, screen pixels
// with y up.
struct PointerSample {
  Vec2 position;
  std::array<bool, kMouseButtonCount> held{};
};

// The mouse as the input module saw it this frame.
PointerSample PointerFromInput(const InputSystem& input);

class PointerRouter {
 public:
  // Pixels the pointer must move while held before a drag begins.
  static constexpr float kDragThreshold = 5;

  // Dispatches what changed since the previous sample; `hit` is the topmost raycast target under
  // the pointer, or nullptr.
  void Process(const PointerSample& sample, GameObject* hit);
  // Whether `button` was held at the last sample.
  bool held(MouseButton button) const { return presses_[static_cast<size_t>(button)].held; }

 private:
  struct Press {
    bool held = false;
    bool dragging = false;
    bool eligibleForClick = false;
    Vec2 pressPosition;
    Handle<GameObject> downTarget;
    Handle<GameObject> upTarget;
    Handle<GameObject> clickTarget;
    Handle<GameObject> dragTarget;
  };

  void UpdateHover(GameObject* hit, const PointerSample& sample, Vec2 delta);
  void ProcessButton(MouseButton button, bool heldNow, GameObject* hit, Vec2 position, Vec2 delta);

  std::array<Press, kMouseButtonCount> presses_;
  Handle<GameObject> hovered_;
  Vec2 lastPosition_;
  bool seenPointer_ = false;
};

}  // namespace engine
