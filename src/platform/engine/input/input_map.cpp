/*
 * Keeps the bindings in a vector searched by exact name. Define either overwrites an entry where
 * it stands or appends, and nothing here removes one, so an index from IndexOf keeps meaning the
 * same name and can be used to address a parallel array.
 */
#include "platform/engine/input/input_map.hpp"

#include "platform/engine/log.hpp"

namespace engine {

InputMap InputMap::Defaults() {
  InputMap map;
  map.Define({.name = "Horizontal",
              .positiveKeys = {KeyCode::RightArrow, KeyCode::D},
              .negativeKeys = {KeyCode::LeftArrow, KeyCode::A},
              .gamepadAxis = "LeftStickX"});
  map.Define({.name = "Vertical",
              .positiveKeys = {KeyCode::UpArrow, KeyCode::W},
              .negativeKeys = {KeyCode::DownArrow, KeyCode::S},
              .gamepadAxis = "LeftStickY"});
  map.Define(
      {.name = "Submit", .positiveKeys = {KeyCode::Return, KeyCode::KeypadEnter}, .gamepadButton = "A"});
  map.Define({.name = "Cancel", .positiveKeys = {KeyCode::Escape}, .gamepadButton = "B"});
  map.Define({.name = "Jump", .positiveKeys = {KeyCode::Space}, .gamepadButton = "Y"});
  return map;
}

void InputMap::Define(InputBinding binding) {
  if (binding.name.empty()) {
    Log().Error("Input map: a binding needs a name; the nameless one was not added");
    return;
  }
  if (auto index = IndexOf(binding.name)) {
    // Replaced whole, not merged: fields the new binding leaves out go back to their defaults.
    bindings_[*index] = std::move(binding);
    return;
  }
  bindings_.push_back(std::move(binding));
}

// The pointer goes into the vector, so a later Define that appends can invalidate it.
const InputBinding* InputMap::Find(std::string_view name) const {
  auto index = IndexOf(name);
  return index ? &bindings_[*index] : nullptr;
}

std::optional<size_t> InputMap::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < bindings_.size(); ++i)
    if (bindings_[i].name == name) return i;
  return std::nullopt;
}

}  // namespace engine
