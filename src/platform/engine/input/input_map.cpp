/*
 * Builds the starting table of named bindings and keeps it as a list searched by name. Define is
 * the one way in and looks the name up first, so names stay unique. Entries are replaced in place
 * or appended, so an index found once keeps its meaning.
 */
#include "platform/engine/input/input_map.hpp"

#include <tuple>

#include "platform/engine/input/input_names.hpp"
#include "platform/engine/log.hpp"

namespace engine {

InputMap InputMap::Defaults() {
  InputMap map;
  map.Define({.name = "Horizontal",
              .positiveKeys = {KeyCode::RightArrow, KeyCode::D},
              .negativeKeys = {KeyCode::LeftArrow, KeyCode::A},
              .gamepadAxis = "LeftStickX"});
  // One key may serve several bindings: the up arrow holds both this one and the menu's up move.
  map.Define({.name = "Vertical",
              .positiveKeys = {KeyCode::UpArrow, KeyCode::W},
              .negativeKeys = {KeyCode::DownArrow, KeyCode::S},
              .gamepadAxis = "LeftStickY"});
  map.Define({.name = std::string(input_names::kSubmit),
              .positiveKeys = {KeyCode::Return, KeyCode::KeypadEnter},
              .gamepadButton = "A"});
  map.Define({.name = std::string(input_names::kCancel), .positiveKeys = {KeyCode::Escape}, .gamepadButton = "B"});
  // The focus in menus: the arrows and the pad's d-pad, not the letters, which a name field takes.
  for (const auto& [name, key, pad] : {std::tuple{input_names::kMenuUp, KeyCode::UpArrow, "DPadUp"},
                                       std::tuple{input_names::kMenuDown, KeyCode::DownArrow, "DPadDown"},
                                       std::tuple{input_names::kMenuLeft, KeyCode::LeftArrow, "DPadLeft"},
                                       std::tuple{input_names::kMenuRight, KeyCode::RightArrow, "DPadRight"}})
    map.Define({.name = std::string(name), .positiveKeys = {key}, .gamepadButton = pad});
  map.Define({.name = "Jump", .positiveKeys = {KeyCode::Space}, .gamepadButton = "Y"});
  return map;
}

void InputMap::Define(InputBinding binding) {
  if (binding.name.empty()) {
    Log().Error("Input map: a binding needs a name; the nameless one was not added");
    return;
  }
  if (auto index = IndexOf(binding.name)) {
    // The whole entry is swapped, not merged: a field left out of the new binding goes back to its
    // default, such as a sensitivity of 3.
    bindings_[*index] = std::move(binding);
    return;
  }
  bindings_.push_back(std::move(binding));
}

const InputBinding* InputMap::Find(std::string_view name) const {
  auto index = IndexOf(name);
  // The pointer leads into the vector, so a later Define that appends may reallocate and leave it
  // dangling; an index stays good.
  return index ? &bindings_[*index] : nullptr;
}

std::optional<size_t> InputMap::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < bindings_.size(); ++i)
    if (bindings_[i].name == name) return i;
  return std::nullopt;
}

}  // namespace engine
