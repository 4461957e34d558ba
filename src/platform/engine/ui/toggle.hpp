#pragma once
// An on/off switch: a left click or "Submit" flips it. A toggle of a group whose handler sets every
// member's state (a radio choice) is made with switchesItself off: a click then only raises onClick,
// and the handler decides.
#include "platform/engine/event.hpp"
#include "platform/engine/ui/pointer_events.hpp"
#include "platform/engine/ui/selectable.hpp"

namespace engine {

class Toggle final : public Selectable, public PointerClickHandler {
 public:
  Event<bool> onValueChanged;
  // Every click or "Submit" while interactable, before the state flips (when it does).
  Event<> onClick;
  bool switchesItself = true;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the state changes.
  void setIsOn(bool on);
  // For code restoring a saved state: changes it without telling anyone.
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

  void OnPointerClick(const PointerEventData& event) override;
  void OnSubmit() override;

 private:
  bool isOn_ = false;
};

}  // namespace engine
