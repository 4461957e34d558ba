#pragma once
// The base of the controls a player works. A control can be switched off (interactable, or a
// non-interactable canvas group above it); pressing one selects it, and "Submit" from the
// keyboard or a gamepad acts on the selected one.
#include "platform/engine/object.hpp"

namespace engine {

class Selectable : public Component {
 public:
  bool interactable = true;
  // Interactable, enabled, and in no canvas group that forbids it.
  bool IsInteractable() const;

  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  virtual void OnSubmit() {}
};

}  // namespace engine
