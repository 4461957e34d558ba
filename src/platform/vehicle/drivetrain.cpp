#include "platform/vehicle/drivetrain.hpp"

#include <algorithm>
#include <cmath>

namespace vehicle {

namespace {

constexpr float kRadPerSecToRpm = 60.0f / (2.0f * engine::kPi);
// Below this forward speed (m/s) the box may choose reverse, or forwards again.
constexpr float kStandstill = 0.5f;
// While the clutch slips the engine holds this speed under throttle (a launch).
constexpr float kLaunchRpm = 3500;

}  // namespace

float Drivetrain::TorqueShare(float engineRpm) const {
  if (torqueCurve.empty()) return 1;
  if (engineRpm <= torqueCurve.front().x) return torqueCurve.front().y;
  for (size_t i = 1; i < torqueCurve.size(); ++i) {
    const engine::Vec2 a = torqueCurve[i - 1], b = torqueCurve[i];
    if (engineRpm <= b.x) return engine::Lerp(a.y, b.y, (engineRpm - a.x) / std::max(b.x - a.x, 1.0f));
  }
  return torqueCurve.back().y;
}

float Drivetrain::Ratio() const {
  if (gear_ < 0) return -reverseRatio * finalDrive;
  if (gearRatios.empty()) return finalDrive;
  const size_t index = std::min(static_cast<size_t>(std::max(gear_, 1) - 1), gearRatios.size() - 1);
  return gearRatios[index] * finalDrive;
}

float Drivetrain::Update(float dt, float throttle, float brake, float wheelSpin, float forwardSpeed,
                         float maxEngineTorque, bool engineRunning) {
  // Reverse only from a standstill with the brake held and no throttle; forwards again likewise.
  if (std::abs(forwardSpeed) < kStandstill) {
    if (gear_ > 0 && brake > 0.1f && throttle < 0.05f) gear_ = -1;
    if (gear_ < 0 && throttle > 0.1f) gear_ = 1;
  }
  const float pedal = gear_ < 0 ? brake : throttle;
  const float ratio = Ratio();
  const float wheelRpm = std::abs(wheelSpin * ratio) * kRadPerSecToRpm;

  // Automatic shifts, forwards only, one gear at a time with a pause without drive.
  const int top = static_cast<int>(gearRatios.size());
  if (shiftTimer_ > 0) {
    shiftTimer_ -= dt;
  } else if (gear_ > 0) {
    if (wheelRpm > upshiftRpm && gear_ < top) {
      ++gear_;
      shiftTimer_ = shiftTime;
    } else if (wheelRpm < downshiftRpm && gear_ > 1) {
      --gear_;
      shiftTimer_ = shiftTime;
    }
  }

  if (!engineRunning) {
    rpm_ = 0;
    return 0;
  }
  // The clutch slips below idle and, under throttle, below the launch speed.
  const float slipRpm = idleRpm + (kLaunchRpm - idleRpm) * engine::Clamp01(pedal);
  rpm_ = std::max(wheelRpm, slipRpm);
  if (shiftTimer_ > 0) return 0;
  float torque = 0;
  if (pedal > 0 && rpm_ < maxRpm) {
    torque = pedal * maxEngineTorque * TorqueShare(rpm_);
  } else if (pedal <= 0) {
    torque = -engineBraking * maxEngineTorque * engine::Clamp01(wheelRpm / maxRpm);
  }
  // Engine braking acts against the wheels' turning, whichever way that is.
  if (torque < 0 && wheelSpin * ratio < 0) torque = -torque;
  return torque * ratio * efficiency;
}

}  // namespace vehicle
