#pragma once
// What a car's own numbers say about its launch: the seconds, flat out from a standstill on flat
// ground, to reach a speed. The car is taken as a point mass pushed through its gears by the
// engine's torque curve, held to what its driven tyres carry at their peak under their share of the
// weight (without traction control, past that, to what they carry spinning), less air drag and
// rolling resistance, with no drive while a gear changes. The showroom's engine bar reads it, so
// the bar weighs the car's mass and grip as well as its torque.
namespace vehicle {

class VehicleController;

// Seconds from a standstill to `kmh`; `limitSeconds` when the car gets no nearer in that time.
float LaunchSeconds(const VehicleController& car, float kmh, float limitSeconds = 20);

}  // namespace vehicle
