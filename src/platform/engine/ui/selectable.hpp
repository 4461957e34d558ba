#pragma once
// The base of the controls a player works. A control can be switched off (interactable, or a
// non-interactable canvas group above it); pressing one selects it, and "Submit" from the
// keyboard or a gamepad acts on the selected one. The menu moves (arrows, d-pad) reach the selected
// control first: one that uses a move keeps the focus (a slider's left and right), otherwise the
// focus moves on (ui_system.hpp).
#include "platform/engine/object.hpp"

namespace engine {

enum class MoveDirection { Up, Down, Left, Right };

class Selectable : public Component {
 public:
  bool interactable = true;
  // Interactable, enabled, and in no canvas group that forbids it.
  bool IsInteractable() const;

  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  virtual void OnSubmit() {}
  // True when the control used the move, so the focus stays on it.
  virtual bool OnMove(MoveDirection) { return false; }
};

}  // namespace engine
