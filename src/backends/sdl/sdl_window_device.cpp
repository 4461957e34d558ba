/*
 * Turns SDL events into quitting and full-screen switches, and the engine's display requests into
 * SDL calls. The constructor subscribes Handle to the session's events, and Poll pumps them before
 * it measures the window, so the state it returns includes their effects.
 */
#include "backends/sdl/sdl_window_device.hpp"

#include <cmath>
#include <string>

#include "backends/sdl/key_map.hpp"
#include "platform/engine/log.hpp"

namespace backends {

namespace {

constexpr float kDefaultDpi = 96;

}  // namespace

SdlWindowDevice::SdlWindowDevice(std::shared_ptr<SdlSession> session, std::function<void()> quit)
    : session_(std::move(session)), quit_(std::move(quit)) {
  subscription_ = session_->events.Subscribe([this](const SDL_Event& event) { Handle(event); });
}

// The subscribed handler captures `this`, so it has to go before the device does.
SdlWindowDevice::~SdlWindowDevice() { session_->events.Unsubscribe(subscription_); }

void SdlWindowDevice::Handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    quit_();
  } else if (event.type == SDL_KEYDOWN && !event.key.repeat &&
             IsFullScreenShortcut(event.key.keysym.sym, event.key.keysym.mod)) {
    // Key repeats are skipped above, or holding the shortcut would flip the mode back and forth.
    SetFullScreen(!fullScreen());
  }
}

bool SdlWindowDevice::fullScreen() const {
  // SDL's desktop full-screen flag includes this bit, so the test covers the mode SetFullScreen
  // uses.
  return (SDL_GetWindowFlags(session_->window()) & SDL_WINDOW_FULLSCREEN) != 0;
}

engine::WindowState SdlWindowDevice::Poll() {
  session_->PumpEvents();
  engine::WindowState state;
  const PixelSize size = session_->pixelSize();
  state.width = size.width;
  state.height = size.height;
  state.fullScreen = fullScreen();
  float dpi = 0;
  const int display = SDL_GetWindowDisplayIndex(session_->window());
  state.dpi =
      display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0 ? dpi : kDefaultDpi;
  return state;
}

void SdlWindowDevice::SetResolution(int width, int height, bool fullScreen) {
  // Full screen is left before the resize and entered after it, so the size is applied to the
  // ordinary window.
  if (!fullScreen) SetFullScreen(false);
  const engine::Vec2 scale = session_->pixelsPerPoint();
  // SDL takes points: 1920 pixels at a scale of 1.5 become 1280.
  SDL_SetWindowSize(session_->window(), static_cast<int>(std::lround(static_cast<float>(width) / scale.x)),
                    static_cast<int>(std::lround(static_cast<float>(height) / scale.y)));
  if (fullScreen) SetFullScreen(true);
}

void SdlWindowDevice::SetFullScreen(bool fullScreen) {
  if (SDL_SetWindowFullscreen(session_->window(), fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    engine::Log().Warning(std::string("The window could not change full-screen mode: ") + SDL_GetError());
}

void SdlWindowDevice::SetVSync(int count) {
  if (!session_->SetSwapInterval(count))
    engine::Log().Info("The display driver refused vertical sync of " + std::to_string(count) +
                       "; the frame clock paces frames instead");
}

}  // namespace backends
