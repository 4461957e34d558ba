/*
 * Filters each frame's pointer sample before the interface sees it, holding the left button back
 * while a press belongs to an open list. The press state is kept between frames, so BeginFrame
 * must see each frame to catch both press and release.
 */
#include "backends/ui/pointer_feed.hpp"

#include "backends/ui/dropdown_list_layout.hpp"
#include "platform/engine/input/input_system.hpp"
#include "platform/engine/runtime.hpp"
#include "platform/engine/ui/ui_system.hpp"

namespace backends {

PointerFeed::PointerFeed(engine::Engine& engine) : engine_(engine) {
  engine.Get<engine::UiSystem>().setPointerFromInput(false);
}

void PointerFeed::BeginFrame() {
  engine::UiSystem& ui = engine_.Get<engine::UiSystem>();
  engine::PointerSample sample = engine::PointerFromInput(engine_.Get<engine::InputSystem>());

  constexpr size_t kLeft = static_cast<size_t>(engine::MouseButton::Left);
  const bool left = sample.held[kLeft];
  const auto screenHeight = static_cast<float>(ui.screen().height);
  auto rowUnderPointer = [&] {
    return ListRowAt(OpenDropdowns(ui.CanvasesInDrawOrder()), sample.position, screenHeight);
  };
  // Only the moment of pressing can claim a list; a button already held and dragged onto one does
  // not.
  if (left && !leftWasHeld_) {
    if (auto hit = rowUnderPointer()) {
      listOwnsPress_ = true;
      pressedList_ = hit->dropdown;
      pressedOption_ = hit->option;
    }
  }
  leftWasHeld_ = left;
  if (listOwnsPress_) {
    sample.held[kLeft] = false;
    if (!left) {
      auto hit = rowUnderPointer();
      // The handle is tested because the drop-down may be gone since the press.
      if (hit && pressedList_ && hit->dropdown == pressedList_.get() && hit->option == pressedOption_)
        hit->dropdown->setValue(pressedOption_);
      listOwnsPress_ = false;
      pressedList_.Reset();
    }
  }
  ui.ProcessPointer(sample);
}

}  // namespace backends
