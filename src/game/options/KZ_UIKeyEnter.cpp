/*
 * Finds its button once at the start and then polls the input each frame, doing nothing without a
 * button.
 */
#include "game/options/KZ_UIKeyEnter.hpp"

void KZ_UIKeyEnter::OnStarted() {
  button_ = GetComponent<engine::Button>();
  if (!button_) engine::Log().Error("KZ_UIKeyEnter on '" + objectName() + "' has no button to press");
}

void KZ_UIKeyEnter::OnFrame() {
  engine::Button* button = button_.get();
  if (button && engine().Get<engine::InputSystem>().GetButtonDown(inputName)) button->onClick.Raise();
}
