#pragma once
// A panel of the interface as keys and pads see it. Opening one (enabling it) puts the focus on its
// first control once the next frame starts; closing it gives the focus back to the control that had
// it when the panel opened, while another panel is still open (with none, the focus goes: the
// arrows drive the car in a race). "Cancel" (Esc, pad B) runs `back` of the newest open panel: the
// same action as that screen's BACK button. A modal panel (a popup, an overlay) keeps the focus
// among its own controls; otherwise the focus moves over every control in sight.
#include <functional>

#include "platform/engine/object.hpp"

namespace engine {

class Button;

class UiPanel final : public Component {
 public:
  std::function<void()> back;  // none: "Cancel" does nothing while this panel is the newest
  bool modal = false;

  void OnEnabled() override;
  void OnDisabled() override;
};

// Makes `panel` a panel whose back action presses `back`, its BACK button, as "Submit" on it
// would (nothing while it cannot be pressed). Returns the button.
Button& BackWith(GameObject& panel, Button& back);

}  // namespace engine
