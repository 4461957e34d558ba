#pragma once
// The tyre: a Pacejka-style curve on combined slip. Slip ratio and slip angle are each measured
// against their peak, the two form one slip vector, and the curve of its length gives the force,
// shared between along and across the tyre by the vector's direction (a friction ellipse whose
// axes are the peaks). Friction falls a little as the load rises above the reference load.
namespace vehicle {

struct TyreForce {
  float longitudinal = 0;  // N, positive pushes the car forwards
  float lateral = 0;       // N, positive pushes the car to its right
};

struct TyreModel {
  float peakFriction = 1.1f;      // friction coefficient at the peak, at the reference load
  float slidingShare = 0.8f;      // of the peak left when sliding far past it
  float peakSlipRatio = 0.12f;    // slip ratio of the peak
  float peakSlipAngle = 0.15f;    // rad, slip angle of the peak
  float referenceLoad = 3000;     // N
  float loadSensitivity = 0.12f;  // friction lost per reference load above it
  // Below this ground speed (m/s) slips are measured against it instead, so that a parked or
  // creeping car meets gentle forces rather than ones that swing with every millimetre.
  float minSlipSpeed = 4;

  // Force of a tyre under `load` N at the given slip ratio and slip angle (radians, positive to the
  // right), scaled by the surface's grip.
  TyreForce Evaluate(float load, float slipRatio, float slipAngle, float grip = 1) const;
  // The friction coefficient under `load`.
  float Friction(float load) const;
  // The curve: share of the friction at a normalised slip (1 at the peak).
  float Curve(float normalisedSlip) const;
};

}  // namespace vehicle
