/*
 * Turns the shown canvases into ImGui draw lists in Present and renders them in DrawOverlay, which
 * the session's overlays event calls when the frame is finished. `listsReady_` joins the two:
 * Present sets it and DrawOverlay clears it, so the lists of one Present are rendered at most
 * once. ImGui works on a global current context, so each entry point first makes this device's own
 * context current.
 */
#include "backends/ui/imgui_ui_device.hpp"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>

#include "backends/ui/dropdown_list_layout.hpp"
#include "backends/ui/interface_font.hpp"
#include "backends/ui/ui_painter.hpp"
#include "platform/engine/input/input_system.hpp"
#include "platform/engine/runtime.hpp"
#include "platform/engine/ui/selectable.hpp"
#include "platform/engine/ui/ui_raycast.hpp"
#include "platform/engine/ui/ui_system.hpp"

namespace backends {

std::unique_ptr<ImGuiUiDevice> ImGuiUiDevice::Create(std::shared_ptr<SdlSession> session,
                                                     engine::Engine& engine, std::string& error) {
  std::unique_ptr<ImGuiUiDevice> device(new ImGuiUiDevice(std::move(session), engine));
  if (!device->Start(error)) return nullptr;
  return device;
}

ImGuiUiDevice::ImGuiUiDevice(std::shared_ptr<SdlSession> session, engine::Engine& engine)
    : session_(std::move(session)), engine_(engine) {}

bool ImGuiUiDevice::Start(std::string& error) {
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // The game keeps no ImGui window layout or log files.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  LoadFont();
  // The shader version matches the 3.3 core context that the session opens.
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    error = "ImGui's OpenGL 3 renderer could not start";
    return false;
  }
  rendererStarted_ = true;
  // Subscribing comes last, so only a fully started device is called. The callback holds `this`,
  // which is why the destructor unsubscribes first.
  overlay_ = session_->overlays.Subscribe([this] { DrawOverlay(); });
  return true;
}

void ImGuiUiDevice::LoadFont() { font_ = AddInterfaceFont(*ImGui::GetIO().Fonts, fontFile_); }

// The renderer shuts down while its ImGui context is still there, and the members are released
// only after this body: `session_` keeps OpenGL alive for the shutdown, and `fontFile_` outlasts
// the atlas that reads it.
ImGuiUiDevice::~ImGuiUiDevice() {
  session_->overlays.Unsubscribe(overlay_);
  if (!context_) return;
  ImGui::SetCurrentContext(context_);
  if (rendererStarted_) ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(context_);
}

void ImGuiUiDevice::Present(const engine::UiFrame& frame) {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // The engine lays the interface out in pixels, so ImGui draws in pixels too.
  io.DisplaySize = ImVec2(static_cast<float>(frame.screen.width), static_cast<float>(frame.screen.height));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  // ImGui expects a positive frame time, so a frame that measures 0 counts as a ten-thousandth of
  // a second.
  io.DeltaTime = std::max(1e-4f, engine_.time().unscaledDeltaTime());
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();

  engine::UiSystem& ui = engine_.Get<engine::UiSystem>();
  const engine::InputSystem& input = engine_.Get<engine::InputSystem>();
  const std::vector<engine::Dropdown*> open = OpenDropdowns(frame.canvases);
  const auto screenHeight = static_cast<float>(frame.screen.height);
  // `hovered` starts as null and stays so over an open list or empty space. Searching the parents
  // below lets a hit on a button's label light up the button.
  PointerLook pointer{input.mousePosition(), input.GetMouseButton(engine::MouseButton::Left), nullptr,
                      ui.selected()};
  // A pointer over an open list is not over the controls beneath it.
  if (!ListRowAt(open, pointer.position, screenHeight))
    if (engine::GameObject* hit = engine::RaycastTopmost(frame.canvases, pointer.position))
      pointer.hovered = hit->GetComponentInParent<engine::Selectable>();

  UiPainter painter(*ImGui::GetBackgroundDrawList(), *font_, screenHeight, pointer,
                    engine_.time().unscaledTime());
  for (const engine::Canvas* canvas : frame.canvases) painter.PaintCanvas(*canvas);
  if (!frame.canvases.empty()) session_->NoteDrawing();
  // Painted after every canvas, so that an open list also covers the canvases in front of its own.
  painter.PaintLists(open);
  // This only closes the draw lists; the OpenGL calls wait for DrawOverlay, when the scene is
  // already on the frame.
  ImGui::Render();
  listsReady_ = true;
}

void ImGuiUiDevice::DrawOverlay() {
  if (!listsReady_) return;
  ImGui::SetCurrentContext(context_);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  listsReady_ = false;
}

}  // namespace backends
