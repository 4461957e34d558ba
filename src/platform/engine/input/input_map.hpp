#pragma once
// The named buttons and axes the game reads ("Submit", "Horizontal"), each bound to keys and
// gamepad controls. The engine starts with a default table; the game adds to it or rebinds
// entries by defining them again under the same name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/input/key_code.hpp"

namespace engine {

// Every field has a default so that a binding can be written with designated initializers.
struct InputBinding {
  std::string name{};
  // Held keys push the axis to +1 or -1; the button counts as held while a positive key or the
  // gamepad button is.
  std::vector<KeyCode> positiveKeys{};
  std::vector<KeyCode> negativeKeys{};
  std::string gamepadButton{};  // counts as a positive key; empty for none
  std::string gamepadAxis{};    // analog value used while no key is held; empty for none
  // Smoothing of the keyboard value, in units per second: towards the pressed direction, and
  // back to rest once released. `snap` jumps to rest first when the opposite key is pressed.
  float sensitivity = 3;
  float gravity = 3;
  bool snap = true;
  float deadZone = 0.19f;  // analog values closer to rest than this read as rest
};

class InputMap {
 public:
  // The game's starting table: Horizontal, Vertical, Submit, Cancel, the four menu moves
  // (input_names.hpp), Jump.
  static InputMap Defaults();

  // Adds the binding, or replaces the one with the same name. A nameless binding is refused.
  void Define(InputBinding binding);
  const InputBinding* Find(std::string_view name) const;
  std::optional<size_t> IndexOf(std::string_view name) const;
  const std::vector<InputBinding>& bindings() const { return bindings_; }

 private:
  std::vector<InputBinding> bindings_;  // definition order; an index stays put once given
};

}  // namespace engine
