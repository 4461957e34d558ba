#pragma once
// What a standard car looks like: a painted body with a cabin, and tyres on its wheel models.
#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace content {

void DressStandardCar(engine::GameObject& root, const vehicle::CarSpec& plan, engine::Color paint);

}  // namespace content
