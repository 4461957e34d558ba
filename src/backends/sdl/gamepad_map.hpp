#pragma once
// SDL game-controller buttons and axes under the engine's gamepad names (gamepad_state.hpp).
#include <SDL2/SDL.h>

namespace backends {

// nullptr for controls the engine does not name (the guide button, paddles, the touch pad).
const char* GamepadButtonName(SDL_GameControllerButton button);
const char* GamepadAxisName(SDL_GameControllerAxis axis);
// Sticks -1..1 with up and right positive (SDL's sticks read down as positive), triggers 0..1.
float GamepadAxisValue(SDL_GameControllerAxis axis, Sint16 raw);

}  // namespace backends
