#pragma once
// The game's window as the display module sees it: its size in pixels, full-screen mode (also
// switched by F11 or Alt+Enter), vertical sync, and closing it, which quits the game. A desktop
// window does not rotate, so orientation requests are ignored.
#include <functional>
#include <memory>

#include "backends/sdl/sdl_session.hpp"
#include "platform/engine/display/window_device.hpp"

namespace backends {

class SdlWindowDevice final : public engine::WindowDevice {
 public:
  // `quit` is called when the player closes the window.
  SdlWindowDevice(std::shared_ptr<SdlSession> session, std::function<void()> quit);
  ~SdlWindowDevice() override;
  SdlWindowDevice(const SdlWindowDevice&) = delete;
  SdlWindowDevice& operator=(const SdlWindowDevice&) = delete;

  engine::WindowState Poll() override;
  // In pixels; a full-screen window covers the desktop and keeps the size for when it leaves.
  void SetResolution(int width, int height, bool fullScreen) override;
  void SetFullScreen(bool fullScreen) override;
  void SetOrientation(engine::ScreenOrientation) override {}
  void SetVSync(int count) override;

 private:
  void Handle(const SDL_Event& event);
  bool fullScreen() const;

  std::shared_ptr<SdlSession> session_;
  std::function<void()> quit_;
  engine::SubscriptionId subscription_ = 0;
};

}  // namespace backends
