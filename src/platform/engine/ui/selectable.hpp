#pragma once
// The base of the controls a player works. A control can be switched off (interactable, or a
// non-interactable canvas group above it); pressing one selects it, and "Submit" from the
// keyboard or a gamepad acts on the selected one. The menu moves (arrows, d-pad) reach the selected
// control first: one that uses a move keeps the focus (a slider's left and right), otherwise the
// focus moves on (ui_system.hpp).
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"

namespace engine {

enum class MoveDirection { Up, Down, Left, Right };

// How the interface draws a control's states, and the parts a control draws itself (a toggle's
// box, a slider's bar, a field's fill). Tints go over the control's face; the ring goes round the
// control that keys and pads act on, outside its rect. Widths in canvas units.
struct ControlLook {
  Color hoverTint{1, 1, 1, 0.12f};  // while the pointer is on it
  Color pressTint{0, 0, 0, 0.25f};  // while pressed
  Color disabledTint{0.45f, 0.45f, 0.45f, 0.5f};  // while it cannot be used
  Color focusRing{1, 0.56f, 0.12f, 1};
  float focusRingWidth = 2;
  Color fill{0.15f, 0.16f, 0.19f, 0.92f};  // a box, a bar, a field
  Color edge{1, 1, 1, 0.22f};
  Color mark{1, 0.56f, 0.12f, 1};  // a tick, a bar's filled part, a caret
  Color text{0.96f, 0.96f, 0.96f, 1};
};

class Selectable : public Component {
 public:
  bool interactable = true;
  ControlLook look;
  // Interactable, enabled, and in no canvas group that forbids it.
  bool IsInteractable() const;

  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  virtual void OnSubmit() {}
  // True when the control used the move, so the focus stays on it.
  virtual bool OnMove(MoveDirection) { return false; }
};

}  // namespace engine
