/*
 * Builds one list of input bindings the first time it is asked for and defines in a map those
 * whose names the map lacks. The list is a function-local static, so each call returns a reference
 * to the same vector, which lasts until the program exits.
 */
#include "backends/driving_bindings.hpp"

#include <string>

#include "platform/engine/input/input_names.hpp"

namespace backends {

namespace {

using engine::KeyCode;
namespace names = engine::input_names;

std::vector<engine::InputBinding> MakeDrivingBindings() {
  return {
      {.name = std::string(names::kThrottle),
       .positiveKeys = {KeyCode::W, KeyCode::UpArrow},
       .gamepadAxis = "RightTrigger"},
      {.name = std::string(names::kBrake),
       .positiveKeys = {KeyCode::S, KeyCode::DownArrow},
       .gamepadAxis = "LeftTrigger"},
      {.name = std::string(names::kSteer),
       .positiveKeys = {KeyCode::D, KeyCode::RightArrow},
       .negativeKeys = {KeyCode::A, KeyCode::LeftArrow},
       .gamepadAxis = "LeftStickX"},
      {.name = std::string(names::kHandbrake), .positiveKeys = {KeyCode::Space}, .gamepadButton = "A"},
      {.name = std::string(names::kNitro), .positiveKeys = {KeyCode::LeftShift}, .gamepadButton = "B"},
  };
}

}  // namespace

const std::vector<engine::InputBinding>& DrivingBindings() {
  static const std::vector<engine::InputBinding> bindings = MakeDrivingBindings();
  return bindings;
}

// The check is by name alone: a map that already has a binding called kSteer keeps its own keys,
// and the others are still defined.
void AddDrivingBindings(engine::InputMap& map) {
  for (const engine::InputBinding& binding : DrivingBindings())
    if (!map.Find(binding.name)) map.Define(binding);
}

}  // namespace backends
