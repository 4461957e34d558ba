#pragma once
// The interface device: each frame it lays the shown canvases out as ImGui draw lists (see
// ui_painter.hpp) and, once the scene is drawn, renders them over it with ImGui's OpenGL 3
// renderer. Labels use DejaVu Sans when the system has it, else ImGui's built-in font.
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/sdl_session.hpp"
#include "platform/engine/ui/ui_device.hpp"

struct ImFont;
struct ImGuiContext;

namespace engine {
class Engine;
}

namespace backends {

class ImGuiUiDevice final : public engine::UiDevice {
 public:
  // nullptr with `error` set when ImGui's renderer cannot start on this context.
  static std::unique_ptr<ImGuiUiDevice> Create(std::shared_ptr<SdlSession> session, engine::Engine& engine,
                                               std::string& error);
  ~ImGuiUiDevice() override;
  ImGuiUiDevice(const ImGuiUiDevice&) = delete;
  ImGuiUiDevice& operator=(const ImGuiUiDevice&) = delete;

  void Present(const engine::UiFrame& frame) override;

 private:
  ImGuiUiDevice(std::shared_ptr<SdlSession> session, engine::Engine& engine);
  bool Start(std::string& error);
  void LoadFont();
  // Renders the lists Present made, over the finished scene.
  void DrawOverlay();

  std::shared_ptr<SdlSession> session_;
  engine::Engine& engine_;
  ImGuiContext* context_ = nullptr;
  bool rendererStarted_ = false;
  std::vector<char> fontFile_;  // the atlas reads the font from here while it lives
  ImFont* font_ = nullptr;
  bool listsReady_ = false;
  engine::SubscriptionId overlay_ = 0;
};

}  // namespace backends
