#pragma once
// Keys by name, as KeyCode spells them ("UpArrow", "Return", "W"): how a play-test script names a
// key it presses, and how the controls screen finds the words for a key in the string tables.
#include <optional>
#include <string_view>

#include "platform/engine/input/key_code.hpp"

namespace engine {

// "None" for KeyCode::None; empty for a value outside the enumeration.
std::string_view KeyName(KeyCode key);
// The key of that name; nothing for an unknown name or "None".
std::optional<KeyCode> KeyNamed(std::string_view name);

}  // namespace engine
