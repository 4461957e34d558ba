#pragma once
// The car's stored body colour, as chosen (before any darkening), under V + "BodyColor".
#include "platform/engine/engine.hpp"

namespace customization {

// What a car shows while nothing is stored for it (and what showing it stores back).
inline constexpr engine::Color kUnpaintedBodyColor{0.5f, 0.5f, 0.5f, 1};

// For the car `part` belongs to; kUnpaintedBodyColor while nothing is stored.
engine::Color StoredBodyColor(const engine::Component& part);
void StoreBodyColor(const engine::Component& part, engine::Color color);

}  // namespace customization
