#include "platform/vehicle/tyre_model.hpp"

#include <algorithm>
#include <cmath>

namespace vehicle {

namespace {

constexpr float kHalfPi = 1.57079632679f;

}  // namespace

float TyreCurve::At(float normalisedSlip) const {
  return std::sin(c * std::atan(b * std::abs(normalisedSlip)));
}

TyreCurve TyreModel::Shape() const {
  // B puts the peak at x = 1, and C levels the curve off at slidingShare of the peak far past it.
  const float share = std::clamp(slidingShare, 0.05f, 0.999f);
  const float c = 2.0f - std::asin(share) / kHalfPi;
  return {.b = std::tan(kHalfPi / c), .c = c, .peakSlipAngleTan = std::tan(peakSlipAngle)};
}

float TyreModel::Curve(float normalisedSlip) const { return Shape().At(normalisedSlip); }

float TyreModel::Friction(float load) const {
  const float excess = std::max(load / referenceLoad - 1.0f, 0.0f);
  return peakFriction * std::max(1.0f - loadSensitivity * excess, 0.3f);
}

TyreForce TyreModel::Evaluate(const TyreCurve& shape, float load, float slipRatio, float slipAngle,
                              float grip) const {
  if (load <= 0) return {};
  const float sx = slipRatio / peakSlipRatio;
  const float sy = std::tan(std::clamp(slipAngle, -1.5f, 1.5f)) / shape.peakSlipAngleTan;
  const float slip = std::sqrt(sx * sx + sy * sy);
  if (slip < 1e-6f) return {};
  const float force = Friction(load) * grip * load * shape.At(slip);
  // Shared by the slip vector's direction: a spinning wheel (sx > 0) pushes forwards, a patch
  // sliding to the right (sy > 0) is pushed to the left.
  return {force * sx / slip, -force * sy / slip};
}

TyreForce TyreModel::Evaluate(float load, float slipRatio, float slipAngle, float grip) const {
  return Evaluate(Shape(), load, slipRatio, slipAngle, grip);
}

}  // namespace vehicle
