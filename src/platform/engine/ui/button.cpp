/*
 * Both routes to onClick check IsInteractable() first, so a locked button stays silent.
 */
#include "platform/engine/ui/button.hpp"

namespace engine {

void Button::OnPointerClick(const PointerEventData& event) {
  if (event.button == MouseButton::Left && IsInteractable()) onClick.Raise();
}

void Button::OnSubmit() {
  if (IsInteractable()) onClick.Raise();
}

}  // namespace engine
