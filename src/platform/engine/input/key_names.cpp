/*
 * Converts between KeyCode values and their spelled names through one static table, indexed by the
 * enumerator's number. Both directions read that table, so a new key has to go at the same
 * position in the enumeration and in the table. The views handed out point at string literals and
 * stay valid for the whole run.
 */
#include "platform/engine/input/key_names.hpp"

#include <array>

namespace engine {

namespace {

// In the order of KeyCode, each as the enumerator is spelled.
constexpr std::array<std::string_view, kKeyCodeCount> kKeyNames{
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
    "U", "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6",
    "Alpha7", "Alpha8", "Alpha9", "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6",
    "Keypad7", "Keypad8", "Keypad9", "KeypadEnter", "KeypadPlus", "KeypadMinus", "KeypadMultiply",
    "KeypadDivide", "KeypadPeriod", "Return", "Escape", "Space", "Tab", "Backspace", "Delete", "Insert",
    "Home", "End", "PageUp", "PageDown", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "LeftShift",
    "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt", "F1", "F2", "F3", "F4", "F5", "F6",
    "F7", "F8", "F9", "F10", "F11", "F12", "Minus", "Equals", "Comma", "Period", "Slash", "Backslash",
    "Semicolon", "Quote", "BackQuote", "LeftBracket", "RightBracket",
};
// A key added to KeyCode without its name here leaves the last entry empty.
static_assert(!kKeyNames.back().empty(), "every KeyCode needs its name");

}  // namespace

std::string_view KeyName(KeyCode key) {
  const auto index = static_cast<size_t>(key);
  return index < kKeyNames.size() ? kKeyNames[index] : std::string_view{};
}

std::optional<KeyCode> KeyNamed(std::string_view name) {
  // Starts at 1 because slot 0 is "None", which must not resolve to a key. The match is exact and
  // case-sensitive: "A" gives index 1, while "a" finds nothing.
  for (size_t i = 1; i < kKeyNames.size(); ++i)
    if (kKeyNames[i] == name) return static_cast<KeyCode>(i);
  return std::nullopt;
}

}  // namespace engine
