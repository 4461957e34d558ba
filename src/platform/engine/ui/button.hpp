#pragma once
// A push button: onClick fires on a left click, or on "Submit" while selected.
#include "platform/engine/event.hpp"
#include "platform/engine/ui/pointer_events.hpp"
#include "platform/engine/ui/selectable.hpp"

namespace engine {

class Button final : public Selectable, public PointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(const PointerEventData& event) override;
  void OnSubmit() override;
};

}  // namespace engine
