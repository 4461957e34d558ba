/*
 * Opens, shares and closes the one SDL window and its OpenGL context. Opening creates the window
 * hidden, looks at which renderer the driver gave, reopens without multisampling if that renderer
 * draws in software, and only then shows the window and registers the session as the current one.
 * For each frame, FinishFrame raises the overlays and marks the frame as waiting; ShowFrame swaps
 * it onto the screen and clears the marks. The destructor gives everything back: context, window,
 * controllers, then video.
 */
#include "backends/sdl/sdl_session.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "backends/gl/software_renderer_name.hpp"
#include "platform/engine/log.hpp"

namespace backends {

namespace {

// SDL reads these attributes while it creates the window and the context, so they must be set
// before both. The reset drops what an earlier try left behind.
void RequestContext(int samples) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the shadows darken each pixel once
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

// The window asked for, or, when none is, the largest 16:9 one that fills at most kDesktopShare of
// the first desktop's usable area (1280 by 720 where the desktop cannot be measured).
struct WindowSize {
  int width, height;
};

// Giving only one of width and height counts as giving none. A usable area of 1920 by 1200 yields
// min(1632, 1813) = 1632 wide and 1632 * 9 / 16 = 918 high; tiny desktops still get at least 320
// by 180.
WindowSize SizeFor(const WindowOptions& options) {
  if (options.width > 0 && options.height > 0) return {options.width, options.height};
  constexpr double kDesktopShare = 0.85;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return {1280, 720};
  const double width = std::min(usable.w * kDesktopShare, usable.h * kDesktopShare * 16 / 9);
  return {std::max(320, static_cast<int>(width)), std::max(180, static_cast<int>(width * 9 / 16))};
}

}  // namespace

// `current_` does not own the session, the callers' shared pointers do. It is set only after
// Create succeeds, so a failed session is destroyed on return without ever having been current.
std::shared_ptr<SdlSession> SdlSession::Open(const WindowOptions& options, int samples, std::string& error) {
  if (current_) {
    error = "a game window is already open";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL could not start its video part: ") + SDL_GetError();
    return nullptr;
  }
  // From here on the session's destructor balances the video start above, also when Create fails.
  // The constructor is private, which rules out make_shared.
  std::shared_ptr<SdlSession> session(new SdlSession());
  if (!session->Create(options, samples, error)) return nullptr;
  current_ = session.get();
  return session;
}

SdlSession* SdlSession::Current() { return current_; }

bool SdlSession::Create(const WindowOptions& options, int samples, std::string& error) {
  if (!OpenWindow(options, samples, error)) return false;
  // On the processor each sample costs about what a pixel does, for an edge smoothing not worth it.
  const auto* renderer = reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER));
  if (samples > 0 && renderer && IsSoftwareRendererName(renderer)) {
    engine::Log().Info(fmt::format(
        "The OpenGL renderer {} draws in software: the quality level's {}x multisampling is left off", renderer,
        samples));
    // The sample count is fixed when the window and context are made, so dropping it means making
    // both again.
    CloseWindow();
    if (!OpenWindow(options, 0, error)) return false;
  }
  SDL_ShowWindow(window_);
  // A game without controllers still runs, so failure here only warns. The flag tells the
  // destructor whether there is a start to balance.
  controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!controllers_)
    engine::Log().Warning(std::string("Game controllers are unavailable: ") + SDL_GetError());
  return true;
}

bool SdlSession::OpenWindow(const WindowOptions& options, int samples, std::string& error) {
  // Hidden until the context is settled, so a window reopened without multisampling never flashes.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const WindowSize size = SizeFor(options);
  // Multisampling is a wish: a driver that refuses it still gets a plain window.
  for (int tries : {samples, 0}) {
    // With 4 samples asked for, the tries are 4 and then 0; with 0 the first try is also the last.
    // A failed last try leaves the loop without closing, and the destructor cleans up.
    RequestContext(tries);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               size.width, size.height, flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (context_ || tries == 0) break;
    CloseWindow();
  }
  if (!window_ || !context_) {
    error = std::string("no OpenGL 3.3 core window could be opened: ") + SDL_GetError();
    return false;
  }
  std::string missing;
  // Looking up the functions needs a current context, which SDL_GL_CreateContext has just made
  // this one.
  if (!gl_.Load(missing)) {
    error = "the OpenGL driver lacks " + missing;
    return false;
  }
  return true;
}

// The context goes before the window it was made for. Clearing both pointers lets OpenWindow test
// them afresh on the next try and makes a second call harmless.
void SdlSession::CloseWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
}

SdlSession::~SdlSession() {
  if (current_ == this) current_ = nullptr;
  CloseWindow();
  if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize SdlSession::pixelSize() const {
  PixelSize size;
  SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
  return size;
}

// A 1280 by 720 point window with a 2560 by 1440 drawable gives {2, 2}. A window without a size
// gives {1, 1} rather than a division by zero.
engine::Vec2 SdlSession::pixelsPerPoint() const {
  int points[2] = {0, 0};
  SDL_GetWindowSize(window_, &points[0], &points[1]);
  const PixelSize pixels = pixelSize();
  if (points[0] <= 0 || points[1] <= 0) return {1, 1};
  return {static_cast<float>(pixels.width) / static_cast<float>(points[0]),
          static_cast<float>(pixels.height) / static_cast<float>(points[1])};
}

void SdlSession::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) events.Raise(event);
}

// False does not mean that nothing changed: asked for 2 where the driver takes only 1, it sets 1,
// records it and returns false.
bool SdlSession::SetSwapInterval(int count) {
  // Every second blank falls back to every blank, then to none.
  for (int interval = count; interval >= 0; --interval)
    if (SDL_GL_SetSwapInterval(interval) == 0) {
      swapInterval_ = interval;
      return interval == count;
    }
  swapInterval_ = 0;
  return count == 0;
}

int SdlSession::refreshRate() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

// The overlays are raised before the mark is set, so their subscribers still see frameWaiting() as
// it was before this call.
void SdlSession::FinishFrame() {
  overlays.Raise();
  frameWaiting_ = true;
}

void SdlSession::ShowFrame() {
  frameDrawn_ = false;
  if (!frameWaiting_) return;
  SDL_GL_SwapWindow(window_);
  frameWaiting_ = false;
}

}  // namespace backends
