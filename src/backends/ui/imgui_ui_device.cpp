#include "backends/ui/imgui_ui_device.hpp"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "backends/ui/dropdown_list_layout.hpp"
#include "backends/ui/ui_painter.hpp"
#include "platform/engine/input/input_system.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/runtime.hpp"
#include "platform/engine/ui/selectable.hpp"
#include "platform/engine/ui/ui_raycast.hpp"
#include "platform/engine/ui/ui_system.hpp"

namespace backends {

namespace {

constexpr const char* kFontPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};
// Baked large so that big titles stay sharp; smaller labels are scaled down from it.
constexpr float kFontPixels = 40;
// Latin with its accents, general punctuation and the euro sign.
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x2010, 0x205E, 0x20AC, 0x20AC, 0};

std::vector<char> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return in ? std::vector<char>(std::istreambuf_iterator<char>(in), {}) : std::vector<char>();
}

}  // namespace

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
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    error = "ImGui's OpenGL 3 renderer could not start";
    return false;
  }
  rendererStarted_ = true;
  overlay_ = session_->overlays.Subscribe([this] { DrawOverlay(); });
  return true;
}

void ImGuiUiDevice::LoadFont() {
  ImGuiIO& io = ImGui::GetIO();
  for (const char* path : kFontPaths) {
    fontFile_ = ReadFile(path);
    if (fontFile_.empty()) continue;
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;
    font_ = io.Fonts->AddFontFromMemoryTTF(fontFile_.data(), static_cast<int>(fontFile_.size()), kFontPixels,
                                           &config, kGlyphRanges);
    if (font_) return;
  }
  engine::Log().Info("No DejaVu Sans font was found; the interface uses ImGui's built-in font");
  font_ = io.Fonts->AddFontDefault();
}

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
  io.DeltaTime = std::max(1e-4f, engine_.time().unscaledDeltaTime());
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();

  engine::UiSystem& ui = engine_.Get<engine::UiSystem>();
  const engine::InputSystem& input = engine_.Get<engine::InputSystem>();
  const std::vector<engine::Dropdown*> open = OpenDropdowns(frame.canvases);
  const auto screenHeight = static_cast<float>(frame.screen.height);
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
  painter.PaintLists(open);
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
