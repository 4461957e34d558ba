#pragma once
// What an input backend hands the input module once a frame: the raw state of every key, mouse
// button, finger and gamepad as it stands now. The module works out presses, releases, phases and
// smoothing itself, so a backend only reports.
//
// Positions are screen pixels with the origin at the bottom-left and y up (a window backend whose
// y runs down flips it). A key pressed and released between two polls should be reported held for
// one poll, so that a quick tap is still seen.
#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "platform/engine/input/gamepad_state.hpp"
#include "platform/engine/input/key_code.hpp"
#include "platform/engine/input/touch.hpp"
#include "platform/engine/math.hpp"

namespace engine {

struct InputSnapshot {
  std::bitset<kKeyCodeCount> keys;                     // held, indexed by KeyCode
  std::array<bool, kMouseButtonCount> mouseButtons{};  // held, indexed by MouseButton
  Vec2 pointerPosition;
  // Whether there is a pointer at all: set once a mouse has moved or pressed. A headless run has
  // none, and the interface does no pointer work without one.
  bool pointerPresent = false;
  Vec2 scrollDelta;  // since the previous poll
  std::string text;  // UTF-8 typed since the previous poll
  std::vector<TouchContact> touches;
  std::vector<GamepadState> gamepads;  // connected pads; a pad missing from the list was unplugged
};

class InputDevice {
 public:
  virtual ~InputDevice() = default;
  // Called at the start of every frame.
  virtual InputSnapshot Poll() = 0;
};

}  // namespace engine
