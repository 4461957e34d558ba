/*
 * Translates SDL key codes and mouse buttons into the engine's, and recognises the full-screen
 * shortcut. Letters, digits, function keys and keypad 1 to 9 are converted by arithmetic on runs
 * of consecutive codes; other keys are looked up in a table. A key found in neither becomes
 * KeyCode::None.
 */
#include "backends/sdl/key_map.hpp"

#include <utility>

namespace backends {

namespace {

using engine::KeyCode;

// Keys outside the runs that SDL and the engine number alike.
constexpr std::pair<SDL_Keycode, KeyCode> kNamedKeys[] = {
    {SDLK_KP_ENTER, KeyCode::KeypadEnter},
    {SDLK_KP_PLUS, KeyCode::KeypadPlus},
    {SDLK_KP_MINUS, KeyCode::KeypadMinus},
    {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDLK_KP_DIVIDE, KeyCode::KeypadDivide},
    {SDLK_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDLK_RETURN, KeyCode::Return},
    {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_SPACE, KeyCode::Space},
    {SDLK_TAB, KeyCode::Tab},
    {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_DELETE, KeyCode::Delete},
    {SDLK_INSERT, KeyCode::Insert},
    {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_RALT, KeyCode::RightAlt},
    {SDLK_MINUS, KeyCode::Minus},
    {SDLK_EQUALS, KeyCode::Equals},
    {SDLK_COMMA, KeyCode::Comma},
    {SDLK_PERIOD, KeyCode::Period},
    {SDLK_SLASH, KeyCode::Slash},
    {SDLK_BACKSLASH, KeyCode::Backslash},
    {SDLK_SEMICOLON, KeyCode::Semicolon},
    {SDLK_QUOTE, KeyCode::Quote},
    {SDLK_BACKQUOTE, KeyCode::BackQuote},
    {SDLK_LEFTBRACKET, KeyCode::LeftBracket},
    {SDLK_RIGHTBRACKET, KeyCode::RightBracket},
    {SDLK_KP_0, KeyCode::Keypad0},
    {SDLK_RETURN2, KeyCode::Return},
};

// Moves as far from `first` as `key` lies from `from`: SDLK_d is 3 after SDLK_a, so it becomes
// KeyCode::A + 3. This holds only while the engine's codes in that run stay consecutive and in
// SDL's order, so inserting a KeyCode inside a run would shift the keys after it.
KeyCode Offset(KeyCode first, SDL_Keycode key, SDL_Keycode from) {
  return static_cast<KeyCode>(static_cast<int>(first) + (key - from));
}

}  // namespace

KeyCode KeyFromSdl(SDL_Keycode key) {
  // SDL's letter codes are the lower-case characters, with or without Shift held.
  if (key >= SDLK_a && key <= SDLK_z) return Offset(KeyCode::A, key, SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return Offset(KeyCode::Alpha0, key, SDLK_0);
  // Stops at F12, because SDL's codes for F13 onwards do not follow on from it.
  if (key >= SDLK_F1 && key <= SDLK_F12) return Offset(KeyCode::F1, key, SDLK_F1);
  // SDL numbers the keypad 1..9 and puts 0 after them.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return Offset(KeyCode::Keypad1, key, SDLK_KP_1);
  // The table is short and searched from the top, so a plain loop will do. Several SDL keys may
  // share one engine key, as both Return codes do.
  for (const auto& [sdl, engineKey] : kNamedKeys)
    if (sdl == key) return engineKey;
  return KeyCode::None;
}

std::optional<engine::MouseButton> MouseButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return engine::MouseButton::Left;
    case SDL_BUTTON_RIGHT:
      return engine::MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return engine::MouseButton::Middle;
    default:
      return std::nullopt;
  }
}

// KMOD_ALT covers the left and the right Alt key, so testing for any shared bit accepts either.
bool IsFullScreenShortcut(SDL_Keycode key, Uint16 modifiers) {
  const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
  return key == SDLK_F11 || (enter && (modifiers & KMOD_ALT) != 0);
}

}  // namespace backends
