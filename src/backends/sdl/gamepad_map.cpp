/*
 * Translates SDL's controller buttons and axes into engine names, and raw axis readings into the
 * engine's ranges and directions. The input device looks up the name first and drops the event
 * when there is none. The names are string literals, so the pointers stay valid for the whole run.
 */
#include "backends/sdl/gamepad_map.hpp"

#include <algorithm>

namespace backends {

const char* GamepadButtonName(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "A";
    case SDL_CONTROLLER_BUTTON_B:
      return "B";
    case SDL_CONTROLLER_BUTTON_X:
      return "X";
    case SDL_CONTROLLER_BUTTON_Y:
      return "Y";
    case SDL_CONTROLLER_BUTTON_START:
      return "Start";
    case SDL_CONTROLLER_BUTTON_BACK:
      return "Back";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return "LeftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "RightShoulder";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return "LeftStick";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return "RightStick";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "DPadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "DPadDown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "DPadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "DPadRight";
    default:
      return nullptr;
  }
}

const char* GamepadAxisName(SDL_GameControllerAxis axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return "LeftStickX";
    case SDL_CONTROLLER_AXIS_LEFTY:
      return "LeftStickY";
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return "RightStickX";
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return "RightStickY";
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return "LeftTrigger";
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return "RightTrigger";
    default:
      return nullptr;
  }
}

float GamepadAxisValue(SDL_GameControllerAxis axis, Sint16 raw) {
  // SDL_JOYSTICK_AXIS_MAX is 32767; the most negative reading (-32768) is cut to -1.
  const float v = std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTY:
    case SDL_CONTROLLER_AXIS_RIGHTY:
      // Flips SDL's down-positive sticks: a stick pushed fully up reads -32768, is cut to -1 and
      // comes out as 1. Cutting before the flip keeps the result within 1.
      return -v;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      // Triggers have no negative side, so a reading below zero counts as released.
      return std::max(0.0f, v);
    // The horizontal stick axes already agree in direction, so 16384 gives about 0.5.
    default:
      return v;
  }
}

}  // namespace backends
