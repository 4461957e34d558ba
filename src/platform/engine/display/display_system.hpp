#pragma once
// The display module: the screen, graphics quality and the application, over a window device.
// Headless by default (a fixed 1280x720 null window); the windowed backend installs its device.
#include <memory>

#include "platform/engine/display/application.hpp"
#include "platform/engine/display/quality_settings.hpp"
#include "platform/engine/display/screen.hpp"
#include "platform/engine/display/window_device.hpp"
#include "platform/engine/module.hpp"

namespace engine {

class Engine;

class DisplaySystem final : public Module {
 public:
  explicit DisplaySystem(Engine& engine);

  Screen& screen() { return screen_; }
  QualitySettings& quality() { return quality_; }
  Application& application() { return application_; }

  WindowDevice& device() { return *device_; }
  // Takes the device's state at once and hands it the current vertical-sync setting.
  void SetDevice(std::unique_ptr<WindowDevice> device);

  void BeginFrame() override { screen_.Refresh(); }

 private:
  std::unique_ptr<WindowDevice> device_;
  Screen screen_;
  QualitySettings quality_;
  Application application_;
};

}  // namespace engine
