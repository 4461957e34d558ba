#pragma once
// How a car's state sets its loops: the engine note's pitch and volume from the revs and the
// throttle, the squeal's from how fast the tyres slide over the road.
#include "platform/vehicle/vehicle.hpp"

namespace content {

struct LoopMix {
  float pitch = 1;
  float volume = 0;
};

// `rpm` 0 is an engine that is off: silent.
LoopMix EngineNoteMix(float rpm, float throttle, const vehicle::Drivetrain& drivetrain);

// Metres per second the fastest-sliding tyre skids over the road (vehicle::TyreSlideSpeed); 0 with
// no wheel down.
float TyreSlideSpeed(const vehicle::VehicleController& car);
// `slide` from TyreSlideSpeed; a drifting car squeals at least a little whatever its tyres say.
LoopMix TyreSquealMix(float slide, bool drifting);

}  // namespace content
