#pragma once
// The render module: the scene-wide render settings and the device that draws every frame.
// Headless by default (the null device); the graphics backend installs its own.
#include <memory>

#include "platform/engine/module.hpp"
#include "platform/engine/render/render_device.hpp"
#include "platform/engine/render/render_settings.hpp"

namespace engine {

class Engine;

class RenderSystem final : public Module {
 public:
  explicit RenderSystem(Engine& engine) : engine_(engine), device_(std::make_unique<NullRenderDevice>()) {}

  RenderSettings& settings() { return settings_; }
  RenderDevice& device() { return *device_; }
  void SetDevice(std::unique_ptr<RenderDevice> device) {
    device_ = device ? std::move(device) : std::make_unique<NullRenderDevice>();
  }

  void Present() override { device_->Present(engine_, settings_); }

 private:
  Engine& engine_;
  std::unique_ptr<RenderDevice> device_;
  RenderSettings settings_;
};

}  // namespace engine
