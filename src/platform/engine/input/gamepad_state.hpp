#pragma once
// One connected gamepad, its controls by name so that pads of any layout fit. Backends use these
// names where the pad has the control:
//   axes     LeftStickX, LeftStickY, RightStickX, RightStickY (-1..1, up and right positive),
//            LeftTrigger, RightTrigger (0..1)
//   buttons  A, B, X, Y, Start, Back, LeftShoulder, RightShoulder, LeftStick, RightStick,
//            DPadUp, DPadDown, DPadLeft, DPadRight
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

struct GamepadState {
  int id = 0;  // stable while the pad stays connected
  std::string name;
  std::map<std::string, float, std::less<>> axes;
  std::map<std::string, bool, std::less<>> buttons;

  // Controls the pad lacks read as at rest.
  float Axis(std::string_view axis) const {
    auto it = axes.find(axis);
    return it == axes.end() ? 0.0f : it->second;
  }
  bool Button(std::string_view button) const {
    auto it = buttons.find(button);
    return it != buttons.end() && it->second;
  }
};

}  // namespace engine
