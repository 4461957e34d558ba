#include "platform/engine/ui/toggle.hpp"

namespace engine {

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.Raise(on);
}

void Toggle::OnPointerClick(const PointerEventData& event) {
  if (event.button == MouseButton::Left && IsInteractable()) setIsOn(!isOn_);
}

void Toggle::OnSubmit() {
  if (IsInteractable()) setIsOn(!isOn_);
}

}  // namespace engine
