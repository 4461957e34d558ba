#pragma once
// SDL's keys and mouse buttons as the engine names them. Keys go by what is printed on them
// (SDL key codes), so a layout's letters land where the player sees them.
#include <SDL2/SDL.h>

#include <optional>

#include "platform/engine/input/key_code.hpp"

namespace backends {

// KeyCode::None for keys the engine does not name.
engine::KeyCode KeyFromSdl(SDL_Keycode key);
// Left, right and middle; nothing for the side buttons.
std::optional<engine::MouseButton> MouseButtonFromSdl(Uint8 button);
// F11, or Enter with Alt held: the window switches between full screen and windowed.
bool IsFullScreenShortcut(SDL_Keycode key, Uint16 modifiers);

}  // namespace backends
