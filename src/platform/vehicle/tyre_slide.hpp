#pragma once
// How fast one tyre skids over the road, m/s: its contact patch's sideways slip counting fully and
// wheelspin or a locked wheel in part (they scrub less rubber than a tyre dragged sideways); 0 for a
// wheel off the ground. The squeal, the smoke and the skid marks all go by it.
namespace vehicle {

class WheelCollider;

float TyreSlideSpeed(const WheelCollider& wheel);

}  // namespace vehicle
