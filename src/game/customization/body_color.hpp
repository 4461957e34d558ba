#pragma once
// The car's stored body colour, as chosen (before any darkening), under V + "BodyColor".
#include "platform/engine/engine.hpp"

namespace customization {

// For the car `part` belongs to; grey (0.5, 0.5, 0.5, 1) while nothing is stored.
engine::Color StoredBodyColor(const engine::Component& part);
void StoreBodyColor(const engine::Component& part, engine::Color color);

}  // namespace customization
