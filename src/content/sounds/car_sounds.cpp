#include "content/sounds/car_sounds.hpp"

namespace content {

// The engine note and tyre squeal are being synthesised; cars call this already so each template has one place.
void AddCarSounds(engine::GameObject&) {}

}  // namespace content
