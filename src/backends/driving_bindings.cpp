/*
 * Checks each name on its own, so a game that has defined one of the two still gets the other.
 */
#include "backends/driving_bindings.hpp"

namespace backends {

void AddDrivingBindings(engine::InputMap& map) {
  if (!map.Find("Handbrake"))
    map.Define({.name = "Handbrake", .positiveKeys = {engine::KeyCode::Space}, .gamepadButton = "A"});
  if (!map.Find("Nitro"))
    map.Define({.name = "Nitro", .positiveKeys = {engine::KeyCode::LeftShift}, .gamepadButton = "B"});
}

}  // namespace backends
