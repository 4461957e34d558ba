#pragma once
// The driving controls, as input map bindings (the names in input_names.hpp): "Throttle" (W, Up
// arrow, pad right trigger), "Brake" (S, Down arrow, left trigger), "Steer" (A, Left arrow / D,
// Right arrow, left stick), "Handbrake" (Space, pad A) and "Nitro" (Left Shift, pad B). They are
// the keys and controls the car itself reads (platform/vehicle/vehicle_inputs.cpp), so a script
// asking the map agrees with the car, and the options' controls screen lists them from the map. A
// binding the game has already defined under one of these names is left as it is.
#include <vector>

#include "platform/engine/input/input_map.hpp"

namespace backends {

// In the order the controls screen lists them.
const std::vector<engine::InputBinding>& DrivingBindings();
void AddDrivingBindings(engine::InputMap& map);

}  // namespace backends
