#include "content/sounds/car_sound_mix.hpp"

#include <algorithm>

namespace content {
namespace {

// The note's pitch from idle to the limiter: pitch 1 sits low in the rev range, and the top
// stays short of a whine.
constexpr float kIdlePitch = 0.7f, kLimiterPitch = 2.1f;
constexpr float kIdleVolume = 0.22f, kRevVolume = 0.12f, kThrottleVolume = 0.22f;
// Tyres start to squeal past this slide, m/s, and are at full voice by kFullSquealSlide.
constexpr float kSquealStart = 1.5f, kFullSquealSlide = 7.5f;
constexpr float kDriftSqueal = 0.45f;
constexpr float kSquealVolume = 0.5f;

}  // namespace

LoopMix EngineNoteMix(float rpm, float throttle, const vehicle::Drivetrain& drivetrain) {
  if (rpm <= 0) return {kIdlePitch, 0};
  const float span = std::max(drivetrain.maxRpm - drivetrain.idleRpm, 1.0f);
  const float revs = std::clamp((rpm - drivetrain.idleRpm) / span, 0.0f, 1.1f);
  return {kIdlePitch + (kLimiterPitch - kIdlePitch) * revs,
          kIdleVolume + kRevVolume * std::min(revs, 1.0f) + kThrottleVolume * engine::Clamp01(throttle)};
}

float TyreSlideSpeed(const vehicle::VehicleController& car) {
  float fastest = 0;
  for (const vehicle::WheelCollider* w : car.wheels()) fastest = std::max(fastest, vehicle::TyreSlideSpeed(*w));
  return fastest;
}

LoopMix TyreSquealMix(float slide, bool drifting) {
  float level = engine::Clamp01((slide - kSquealStart) / (kFullSquealSlide - kSquealStart));
  if (drifting) level = std::max(level, kDriftSqueal);
  return {0.92f + 0.16f * level, kSquealVolume * level};
}

}  // namespace content
