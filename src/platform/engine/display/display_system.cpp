/*
 * Owns the window device and points the screen and quality settings at each new one before
 * refreshing the screen's state.
 */
#include "platform/engine/display/display_system.hpp"

namespace engine {

DisplaySystem::DisplaySystem(Engine& engine) : application_(engine) {
  SetDevice(std::make_unique<NullWindowDevice>());
}

void DisplaySystem::SetDevice(std::unique_ptr<WindowDevice> device) {
  device_ = device ? std::move(device) : std::make_unique<NullWindowDevice>();
  screen_.Attach(*device_);
  quality_.Attach(*device_);
  screen_.Refresh();
}

}  // namespace engine
