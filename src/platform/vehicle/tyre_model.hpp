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

// The curve's shape, sin(c atan(b x)), and the peak slip angle's tangent: what an evaluation needs
// that does not hang on the slip, worked out once per step rather than on every evaluation.
struct TyreCurve {
  float b = 0, c = 0;
  float peakSlipAngleTan = 1;
  // Share of the friction at a normalised slip (1 at the peak).
  float At(float normalisedSlip) const;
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

  TyreCurve Shape() const;
  // Force of a tyre under `load` N at the given slip ratio and slip angle (radians, positive to the
  // right), scaled by the surface's grip, on the curve `shape` (this model's Shape()).
  TyreForce Evaluate(const TyreCurve& shape, float load, float slipRatio, float slipAngle,
                     float grip = 1) const;
  // The same, working out the shape for this one call.
  TyreForce Evaluate(float load, float slipRatio, float slipAngle, float grip = 1) const;
  // The friction coefficient under `load`.
  float Friction(float load) const;
  // The curve: share of the friction at a normalised slip (1 at the peak); Shape().At(x).
  float Curve(float normalisedSlip) const;
};

}  // namespace vehicle
