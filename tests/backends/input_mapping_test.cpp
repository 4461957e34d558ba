/*
 * Checks the translation from SDL's keys, mouse buttons, pointer positions and gamepad controls to
 * the engine's own. The functions under test are called directly with SDL constants, so no window
 * or controller is needed. Most checks are tables of pairs, while one sweep runs the other way and
 * proves that no engine key is left without an SDL key that reaches it.
 */
#include <gtest/gtest.h>

#include <set>

#include "backends/sdl/gamepad_map.hpp"
#include "backends/sdl/key_map.hpp"
#include "backends/sdl/screen_position.hpp"
#include "platform/engine/input/gamepad_state.hpp"

namespace {

using backends::KeyFromSdl;
using engine::KeyCode;

TEST(KeyMap, MapsKeysByWhatIsPrintedOnThem) {
  // Keypad digits must stay apart from the top-row digits. Keys the engine has no code for, such
  // as F13, must give None rather than a neighbouring key.
  const std::pair<SDL_Keycode, KeyCode> cases[] = {
      {SDLK_a, KeyCode::A},
      {SDLK_z, KeyCode::Z},
      {SDLK_0, KeyCode::Alpha0},
      {SDLK_9, KeyCode::Alpha9},
      {SDLK_KP_0, KeyCode::Keypad0},
      {SDLK_KP_1, KeyCode::Keypad1},
      {SDLK_KP_9, KeyCode::Keypad9},
      {SDLK_KP_ENTER, KeyCode::KeypadEnter},
      {SDLK_F1, KeyCode::F1},
      {SDLK_F12, KeyCode::F12},
      {SDLK_RETURN, KeyCode::Return},
      {SDLK_SPACE, KeyCode::Space},
      {SDLK_UP, KeyCode::UpArrow},
      {SDLK_LEFT, KeyCode::LeftArrow},
      {SDLK_LSHIFT, KeyCode::LeftShift},
      {SDLK_RALT, KeyCode::RightAlt},
      {SDLK_BACKQUOTE, KeyCode::BackQuote},
      {SDLK_RIGHTBRACKET, KeyCode::RightBracket},
      {SDLK_F13, KeyCode::None},
      {SDLK_MENU, KeyCode::None},
      {SDLK_UNKNOWN, KeyCode::None},
  };
  for (const auto& [sdl, expected] : cases) EXPECT_EQ(KeyFromSdl(sdl), expected) << SDL_GetKeyName(sdl);
}

TEST(KeyMap, EveryEngineKeyHasAnSdlKey) {
  std::set<KeyCode> reached;
  // SDL numbers keys that print a character by that character, and the others by their scancode
  // with a marker bit. It takes both sweeps to reach them all.
  for (SDL_Keycode ascii = 0; ascii < 128; ++ascii) reached.insert(KeyFromSdl(ascii));
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode)
    reached.insert(KeyFromSdl(SDL_SCANCODE_TO_KEYCODE(scancode)));
  // Starts at 1 because value 0 is not a key that has to be reachable. A key added to the engine
  // without a mapping fails here by its number.
  for (size_t k = 1; k < engine::kKeyCodeCount; ++k)
    EXPECT_TRUE(reached.count(static_cast<KeyCode>(k))) << "engine key " << k << " is unreachable";
}

TEST(KeyMap, MouseButtonsAndTheFullScreenShortcut) {
  EXPECT_EQ(backends::MouseButtonFromSdl(SDL_BUTTON_LEFT), engine::MouseButton::Left);
  EXPECT_EQ(backends::MouseButtonFromSdl(SDL_BUTTON_RIGHT), engine::MouseButton::Right);
  EXPECT_EQ(backends::MouseButtonFromSdl(SDL_BUTTON_MIDDLE), engine::MouseButton::Middle);
  // A side button has no engine counterpart and must give an empty result, not a default button.
  EXPECT_FALSE(backends::MouseButtonFromSdl(SDL_BUTTON_X1));

  // F11 works alone, while Return and keypad Enter need an Alt key, either one. Num Lock being on
  // must not spoil the match, and Control is no substitute for Alt.
  EXPECT_TRUE(backends::IsFullScreenShortcut(SDLK_F11, KMOD_NONE));
  EXPECT_TRUE(backends::IsFullScreenShortcut(SDLK_RETURN, KMOD_LALT));
  EXPECT_TRUE(backends::IsFullScreenShortcut(SDLK_KP_ENTER, KMOD_RALT | KMOD_NUM));
  EXPECT_FALSE(backends::IsFullScreenShortcut(SDLK_RETURN, KMOD_NONE));
  EXPECT_FALSE(backends::IsFullScreenShortcut(SDLK_RETURN, KMOD_LCTRL));
  EXPECT_FALSE(backends::IsFullScreenShortcut(SDLK_F10, KMOD_LALT));
}

// The flipped row is height - 1 - y, so the top row 0 of 720 becomes 719 and the bottom row 719
// becomes 0. Leaving out the 1 would put the top row outside the window.
TEST(ScreenPosition, FlipsToABottomLeftOriginByWholeRows) {
  EXPECT_EQ(backends::FlipToBottomLeft({0, 0}, 720), (engine::Vec2{0, 719}));
  EXPECT_EQ(backends::FlipToBottomLeft({1279, 719}, 720), (engine::Vec2{1279, 0}));
  EXPECT_EQ(backends::FlipToBottomLeft({10.5f, 100}, 200), (engine::Vec2{10.5f, 99}));
}

TEST(GamepadMap, NamesEveryControlTheEngineKnows) {
  const std::pair<SDL_GameControllerButton, const char*> buttons[] = {
      {SDL_CONTROLLER_BUTTON_A, "A"},
      {SDL_CONTROLLER_BUTTON_B, "B"},
      {SDL_CONTROLLER_BUTTON_X, "X"},
      {SDL_CONTROLLER_BUTTON_Y, "Y"},
      {SDL_CONTROLLER_BUTTON_START, "Start"},
      {SDL_CONTROLLER_BUTTON_BACK, "Back"},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LeftShoulder"},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RightShoulder"},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, "LeftStick"},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "RightStick"},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, "DPadUp"},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "DPadDown"},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "DPadLeft"},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "DPadRight"},
  };
  // Compares the text, since equal names need not share an address.
  for (const auto& [button, name] : buttons) EXPECT_STREQ(backends::GamepadButtonName(button), name);
  // Controls with no engine name give null, so callers have to check before using the name.
  EXPECT_EQ(backends::GamepadButtonName(SDL_CONTROLLER_BUTTON_GUIDE), nullptr);
  EXPECT_EQ(backends::GamepadButtonName(SDL_CONTROLLER_BUTTON_TOUCHPAD), nullptr);

  EXPECT_STREQ(backends::GamepadAxisName(SDL_CONTROLLER_AXIS_LEFTX), "LeftStickX");
  EXPECT_STREQ(backends::GamepadAxisName(SDL_CONTROLLER_AXIS_RIGHTY), "RightStickY");
  EXPECT_STREQ(backends::GamepadAxisName(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), "RightTrigger");
  EXPECT_EQ(backends::GamepadAxisName(SDL_CONTROLLER_AXIS_INVALID), nullptr);
}

TEST(GamepadMap, SticksReadUpAndRightPositiveAndTriggersFromZero) {
  struct Case {
    SDL_GameControllerAxis axis;
    Sint16 raw;
    float expected;
  };
  // SDL counts stick Y as positive downwards, so its sign is turned round. Dividing by 32767 takes
  // -32768 slightly past -1, so the result must be clamped. A trigger reading below zero becomes
  // 0. The half-way case, 16384 / 32767, shows that no dead zone is applied at this stage.
  const Case cases[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, 32767, 1},
      {SDL_CONTROLLER_AXIS_LEFTX, -32768, -1},
      {SDL_CONTROLLER_AXIS_LEFTY, -32768, 1},
      {SDL_CONTROLLER_AXIS_LEFTY, 32767, -1},
      {SDL_CONTROLLER_AXIS_RIGHTY, 0, 0},
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, 1},
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0, 0},
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -5, 0},
      {SDL_CONTROLLER_AXIS_RIGHTX, 16384, 16384.0f / 32767},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(backends::GamepadAxisValue(c.axis, c.raw), c.expected) << c.axis << " at " << c.raw;
}

}  // namespace
