#pragma once
// The game's one SDL window with its OpenGL 3.3 core context, and SDL's event queue. The window,
// input, renderer and interface devices share it, and it closes when the last of them lets go.
//
// A frame is drawn by the devices during the engine's Present hooks, finished (overlays such as
// the interface drawn on top) and then shown by a buffer swap. Until it is shown it can be read
// back, which is what screenshots do.
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "backends/gl/gl_api.hpp"
#include "backends/window_options.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/math.hpp"

namespace backends {

struct PixelSize {
  int width = 0;
  int height = 0;
};

class SdlSession {
 public:
  // Starts SDL's video and game-controller parts and opens the window. `samples` asks for
  // multisampling (0: none) and is given up if the driver refuses it or draws in software (where
  // it costs several times the rest of the frame's drawing). nullptr with `error` set
  // when there is no usable window.
  static std::shared_ptr<SdlSession> Open(const WindowOptions& options, int samples, std::string& error);
  // The open session, or nullptr.
  static SdlSession* Current();

  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

  SDL_Window* window() const { return window_; }
  const GlApi& gl() const { return gl_; }
  // The drawable in pixels, which differ from window points on high-density screens.
  PixelSize pixelSize() const;
  // Drawable pixels per window point, along x and y.
  engine::Vec2 pixelsPerPoint() const;

  // Hands every waiting SDL event to the subscribers of `events`.
  void PumpEvents();
  engine::Event<const SDL_Event&> events;

  // 0, 1 or 2 vertical blanks per shown frame; false when the driver cannot do it.
  bool SetSwapInterval(int count);
  // The swap itself waits for the display.
  bool vSyncInEffect() const { return swapInterval_ > 0; }
  // Of the display the window is on, in Hz; 0 when unknown.
  int refreshRate() const;

  // Raised by FinishFrame, after the scene is drawn: draw on top of it.
  engine::Event<> overlays;
  void FinishFrame();
  bool frameWaiting() const { return frameWaiting_; }
  // The drawing devices say when they put something on the frame (a camera's view, a canvas).
  // Before the first scene has loaded there is nothing to draw, and a frame is bare black.
  void NoteDrawing() { frameDrawn_ = true; }
  // A finished frame waits with something drawn on it.
  bool drawnFrameWaiting() const { return frameWaiting_ && frameDrawn_; }
  // Swaps buffers if a finished frame waits; the next frame starts undrawn.
  void ShowFrame();

 private:
  SdlSession() = default;
  bool Create(const WindowOptions& options, int samples, std::string& error);
  // The window and its context, current, with the GL functions looked up.
  bool OpenWindow(const WindowOptions& options, int samples, std::string& error);
  void CloseWindow();

  static inline SdlSession* current_ = nullptr;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  GlApi gl_;
  bool controllers_ = false;
  int swapInterval_ = 0;
  bool frameWaiting_ = false;
  bool frameDrawn_ = false;
};

}  // namespace backends
