#pragma once
// What the tyre smoke and the skid marks share: how hard a tyre slides for them, and whether this
// run draws them at all.
#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace tyre_effects {

// 0 while the tyre rolls (or barely scrubs) and off the ground, rising to 1 as it slides fully; both
// effects follow it, so neither shows on a straight run and both thicken with the slip.
float SlideLevel(float slideMetresPerSecond);
float SlideLevel(const vehicle::WheelCollider& wheel);

// True when the render device draws effects; elsewhere (headless) the effects make nothing.
bool Drawn(engine::Engine& engine);

}  // namespace tyre_effects
