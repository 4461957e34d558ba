/*
 * Reports panels to the UiSystem as they open and close, and ties a panel's back action to a
 * button.
 */
#include "platform/engine/ui/ui_panel.hpp"

#include "platform/engine/runtime.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/ui_system.hpp"

namespace engine {

void UiPanel::OnEnabled() { engine().Get<UiSystem>().PanelOpened(*this); }

void UiPanel::OnDisabled() { engine().Get<UiSystem>().PanelClosed(*this); }

Button& BackWith(GameObject& panel, Button& back) {
  UiPanel* keys = panel.GetComponent<UiPanel>();
  if (!keys) keys = &panel.AddComponent<UiPanel>();
  // Holds a handle, not a reference, and tests it on each call, since the action is stored in the
  // panel.
  keys->back = [button = Handle<Button>(&back)] {
    if (button) button->OnSubmit();
  };
  return back;
}

}  // namespace engine
