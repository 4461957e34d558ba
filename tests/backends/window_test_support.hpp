#pragma once
// What the windowed tests share: the last frame read back as a picture, and a mouse of the test's
// own pushed through SDL's event queue, as a player's would come.
#include <SDL2/SDL.h>

#include <string>

#include "platform/engine/math.hpp"
#include "support/ppm_file.hpp"

namespace window_testing {

// A screenshot, read (x, y) from the bottom-left, as the engine counts.
struct Picture : test_support::PpmImage {
  engine::Color At(int x, int y) const;
};

// The frame the window drew last (empty, width 0, when it cannot be saved); kept as `keepAs`
// (.png) in $SIDEWAYS_SCREENSHOT_DIR when that is set, for a look.
Picture Screenshot(const std::string& keepAs);

// Tests share one display, and the window opens centred on the real pointer: X reports that
// pointer entering whenever a window above this one closes. While a TestMouse lives only the
// mouse it pushes counts.
class TestMouse {
 public:
  TestMouse();
  ~TestMouse();
  TestMouse(const TestMouse&) = delete;
  TestMouse& operator=(const TestMouse&) = delete;

  // Mouse events at (x, y) pixels from the bottom-left of the window.
  void Move(int x, int yFromBottom);
  void Press(int x, int yFromBottom);
  void Release(int x, int yFromBottom);
};

}  // namespace window_testing
