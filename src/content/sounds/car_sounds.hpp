#pragma once
// The sounds a car makes on its own: the engine note and the tyres.
#include "platform/engine/engine.hpp"

namespace content {

void AddCarSounds(engine::GameObject& car);

}  // namespace content
