/*
 * Left clicks go through OnSubmit, so both ways of pressing share one interactable check.
 */
#include "platform/engine/ui/toggle.hpp"

namespace engine {

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  // Stored first, so handlers read the new state.
  isOn_ = on;
  onValueChanged.Raise(on);
}

void Toggle::OnPointerClick(const PointerEventData& event) {
  if (event.button == MouseButton::Left) OnSubmit();
}

void Toggle::OnSubmit() {
  if (!IsInteractable()) return;
  onClick.Raise();
  if (switchesItself) setIsOn(!isOn_);
}

}  // namespace engine
