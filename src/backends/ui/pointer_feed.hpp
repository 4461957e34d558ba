#pragma once
// The one path from the pointer to the interface once real devices are in: each frame it reads
// the pointer from the input module (mouse, or the mouse SDL makes from a touch) and hands it to
// UiSystem::ProcessPointer, so controls hear their events once per press. A press that lands on
// an open drop-down list belongs to the list instead: releasing it over the same option picks
// that option, and the controls beneath never see it.
//
// Install it after the UI module so that it runs after the module's own start of frame; making
// it turns the module's own pointer reading off.
#include "platform/engine/handle.hpp"
#include "platform/engine/module.hpp"
#include "platform/engine/ui/dropdown.hpp"

namespace engine {
class Engine;
}

namespace backends {

class PointerFeed final : public engine::Module {
 public:
  explicit PointerFeed(engine::Engine& engine);

  void BeginFrame() override;

 private:
  engine::Engine& engine_;
  bool leftWasHeld_ = false;
  // The current press began on an open list's row: this one.
  bool listOwnsPress_ = false;
  engine::Handle<engine::Dropdown> pressedList_;
  int pressedOption_ = -1;
};

}  // namespace backends
