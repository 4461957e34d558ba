/*
 * Turns window coordinates counted from the bottom-left into SDL events and picture bytes, both of
 * which count from the top. Mouse calls become SDL events stamped with one fixed mouse id, and a
 * filter installed for the life of a TestMouse drops motion and button events with any other id.
 * Pushed events only wait in SDL's queue, so a test must step the engine before it looks for their
 * effect. Screenshots pass through a temporary file that is read back and removed.
 */
#include "backends/window_test_support.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "backends/screenshot.hpp"
#include "backends/sdl/sdl_session.hpp"

namespace window_testing {
namespace {

namespace fs = std::filesystem;

constexpr Uint32 kTestMouse = 7;

// SDL keeps an event when its filter returns 1 and drops it on 0. Events other than motion and
// buttons pass.
int OnlyTheTestMouse(void*, SDL_Event* event) {
  switch (event->type) {
    case SDL_MOUSEMOTION:
      return event->motion.which == kTestMouse;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return event->button.which == kTestMouse;
    default:
      return 1;
  }
}

void Push(Uint32 type, int x, int yFromBottom) {
  backends::SdlSession* session = backends::SdlSession::Current();
  // A failed ASSERT leaves only this function; the calling test runs on, already marked as failed.
  ASSERT_NE(session, nullptr) << "no window";
  SDL_Event event{};
  event.type = type;
  const int y = session->pixelSize().height - 1 - yFromBottom;
  if (type == SDL_MOUSEMOTION) {
    event.motion.windowID = SDL_GetWindowID(session->window());
    event.motion.which = kTestMouse;
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.button.windowID = SDL_GetWindowID(session->window());
    event.button.which = kTestMouse;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
  }
  // SDL_PushEvent runs the filter too and returns 0 for a dropped event, so a wrong id would show
  // up here.
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

}  // namespace

// Does no range check: x and y must lie inside the picture. In an 800 by 600 picture (0, 0) starts
// at byte 599 * 800 * 3 = 1437600.
engine::Color Picture::At(int x, int y) const {
  const size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
  auto channel = [&](size_t k) { return static_cast<float>(bytes[i + k]) / 255; };
  return {channel(0), channel(1), channel(2)};
}

Picture Screenshot(const std::string& keepAs) {
  // The process id keeps test programs running side by side from overwriting each other's picture.
  const fs::path shot = fs::temp_directory_path() / ("sideways-shot-" + std::to_string(::getpid()) + ".ppm");
  if (!backends::SaveScreenshot(shot.string())) return {};
  if (const char* keep = std::getenv("SIDEWAYS_SCREENSHOT_DIR")) backends::SaveScreenshot((fs::path(keep) / keepAs).string());
  Picture picture{test_support::ReadPpm(shot)};
  fs::remove(shot);
  return picture;
}

// SDL holds a single event filter for the whole process, so only one TestMouse should live at a
// time: the first destroyed clears it for both.
TestMouse::TestMouse() { SDL_SetEventFilter(OnlyTheTestMouse, nullptr); }
TestMouse::~TestMouse() { SDL_SetEventFilter(nullptr, nullptr); }

void TestMouse::Move(int x, int yFromBottom) { Push(SDL_MOUSEMOTION, x, yFromBottom); }
void TestMouse::Press(int x, int yFromBottom) { Push(SDL_MOUSEBUTTONDOWN, x, yFromBottom); }
void TestMouse::Release(int x, int yFromBottom) { Push(SDL_MOUSEBUTTONUP, x, yFromBottom); }

}  // namespace window_testing
