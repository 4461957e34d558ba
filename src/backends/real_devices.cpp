/*
 * Opens the window, then the renderer on it, then the interface, and hands them to the engine's
 * modules only once all three exist. A failure on the way therefore leaves the engine with the
 * devices it had. The window, input, renderer, interface and presenter share one SdlSession. After
 * the devices come the screen size link and the two modules that run with the frames.
 */
#include "backends/real_devices.hpp"

#include <cstdlib>
#include <string>

#include "backends/ads/house_ads_device.hpp"
#include "backends/driving_bindings.hpp"
#include "backends/gl/gl_render_device.hpp"
#include "backends/sdl/frame_presenter.hpp"
#include "backends/sdl/sdl_input_device.hpp"
#include "backends/sdl/sdl_window_device.hpp"
#include "backends/ui/imgui_ui_device.hpp"
#include "backends/ui/pointer_feed.hpp"
#include "platform/engine/display/display_system.hpp"
#include "platform/engine/display/system_url_opener.hpp"
#include "platform/engine/input/input_system.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/render/render_system.hpp"
#include "platform/engine/runtime.hpp"
#include "platform/engine/ui/ui_system.hpp"

namespace backends {

namespace {

// A variable set to an empty string counts as unset.
bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

void ReportNullDevices(const std::string& why) {
  engine::Log().Info(why + ": running with the null window, renderer, interface and input");
}

}  // namespace

bool InstallRealDevices(engine::Engine& engine, const WindowOptions& options) {
  engine::InputSystem& input = engine.Get<engine::InputSystem>();
  // Comes before the early returns, so a run without a display has the bindings too.
  AddDrivingBindings(input.map());
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
    ReportNullDevices("No display (DISPLAY and WAYLAND_DISPLAY are unset)");
    return false;
  }
  if (SdlSession::Current()) {
    engine::Log().Error("InstallRealDevices: the game window is already open; the devices stay as they are");
    return false;
  }
  // Made in frame order: the screen and the pointer are current before the interface reads them.
  engine::DisplaySystem& display = engine.Get<engine::DisplaySystem>();
  engine::UiSystem& ui = engine.Get<engine::UiSystem>();
  engine::RenderSystem& render = engine.Get<engine::RenderSystem>();

  std::string error;
  // Each step runs only if the one before it succeeded, so a null interface stands for a failure
  // of any of the three, and error holds the reason from the one that failed.
  std::shared_ptr<SdlSession> session = SdlSession::Open(options, display.quality().antiAliasing(), error);
  std::unique_ptr<GlRenderDevice> renderer = session ? GlRenderDevice::Create(session, error) : nullptr;
  std::unique_ptr<ImGuiUiDevice> interface =
      renderer ? ImGuiUiDevice::Create(session, engine, error) : nullptr;
  if (!interface) {
    ReportNullDevices("No display (" + error + ")");
    return false;
  }

  // The callback keeps a reference to the engine, so the engine must outlive this device.
  display.SetDevice(std::make_unique<SdlWindowDevice>(session, [&engine] { engine.Quit(); }));
  display.application().SetUrlOpener(std::make_unique<engine::SystemUrlOpener>());
  // No ads network serves a desktop: the window shows the game's own promotions.
  engine.Get<ads::Advertisements>().SetDevice(std::make_unique<HouseAdsDevice>(engine));
  input.SetDevice(std::make_unique<SdlInputDevice>(session));
  render.SetDevice(std::move(renderer));
  ui.SetDevice(std::move(interface));
  // The interface is laid out on the window's pixels, at every size it takes.
  ui.screen() = {display.screen().width(), display.screen().height()};
  display.screen().resolutionChanged.Subscribe([&ui](int width, int height) {
    ui.screen() = {width, height};
  });
  engine.Install(std::make_unique<PointerFeed>(engine));
  // Installed after the pointer feed and the modules fetched above, because its Present finishes
  // the frame and has to run after theirs.
  engine.Install(std::make_unique<FramePresenter>(session));
  return true;
}

}  // namespace backends
