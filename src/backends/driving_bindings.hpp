#pragma once
// The driving controls the input map's defaults lack. Throttle and brake ride "Vertical" and
// steering "Horizontal", which the defaults have; this adds "Handbrake" (Space, or pad A) and
// "Nitro" (Left Shift, or pad B): the keys and buttons the car itself reads
// (platform/vehicle/vehicle_inputs.cpp), so a script asking the map agrees with the car. A
// binding the game has already defined under one of these names is left as it is.
#include "platform/engine/input/input_map.hpp"

namespace backends {

void AddDrivingBindings(engine::InputMap& map);

}  // namespace backends
