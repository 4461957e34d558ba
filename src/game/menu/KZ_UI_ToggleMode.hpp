#pragma once
// The menu's online/offline switch: shows the stored bool "Multiplayer" (true while absent) each
// time it is enabled, without writing it, and stores the switch's state when the player flips it.
#include "platform/engine/engine.hpp"

class KZ_UI_ToggleMode : public engine::Component {
 public:
  engine::Handle<engine::Toggle> toggle;  // on the same object, taken when created

  void OnCreated() override;
  void OnEnabled() override;
  // Bound to the toggle's change.
  void SelectMode();
};
