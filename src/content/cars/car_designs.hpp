#pragma once
// The cars and wheels the game sells. The catalogues under assets/ put them in order and price them;
// these say what each one is.
#include <string>
#include <vector>

#include "content/cars/car_design.hpp"

namespace content {

// The Coupe (the standard car), the Drifter (light, short and tail-happy) and the GT (heavy,
// powerful and planted).
const std::vector<CarDesign>& PlayerCarDesigns();

struct WheelDesign {
  std::string name;
  float radius;  // m; a car fitted with the wheel rides on it
  WheelStyle style;
};
// The wheels the garage fits, under "Wheels/".
const std::vector<WheelDesign>& WheelDesigns();

}  // namespace content
