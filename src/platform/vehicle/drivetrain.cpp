#include "platform/vehicle/drivetrain.hpp"

#include <algorithm>
#include <cmath>

namespace vehicle {

namespace {

constexpr float kRadPerSecToRpm = 60.0f / (2.0f * engine::kPi);
// Below this road spin (rad/s) the box may choose reverse, or forwards again.
constexpr float kStandstill = 1.5f;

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

float Drivetrain::RatioOf(int gear) const {
  if (gear < 0) return -reverseRatio * finalDrive;
  if (gearRatios.empty()) return finalDrive;
  const size_t index = std::min(static_cast<size_t>(std::max(gear, 1) - 1), gearRatios.size() - 1);
  return gearRatios[index] * finalDrive;
}

float Drivetrain::Ratio() const { return RatioOf(gear_); }

void Drivetrain::Shift(float dt, float engineRpm, float roadSpin) {
  // shiftTimer_ runs from -shiftTime (shifting, no drive) up through 0 (in gear).
  shiftTimer_ += dt;
  if (gear_ < 0 || shiftTimer_ < minGearTime) return;
  const int top = static_cast<int>(gearRatios.size());
  const auto roadRpm = [&](int gear) { return std::abs(roadSpin * RatioOf(gear)) * kRadPerSecToRpm; };
  int next = gear_;
  if (engineRpm > upshiftRpm && gear_ < top && roadRpm(gear_ + 1) > downshiftRpm) next = gear_ + 1;
  if (roadRpm(gear_) < downshiftRpm && engineRpm < upshiftRpm && gear_ > 1) next = gear_ - 1;
  if (next == gear_) return;
  gear_ = next;
  shiftTimer_ = -shiftTime;
}

float Drivetrain::Update(float dt, float throttle, float brake, float wheelSpin, float roadSpin,
                         float maxEngineTorque, bool engineRunning) {
  // Reverse only from a standstill with the brake held and no throttle; forwards again likewise.
  if (std::abs(roadSpin) < kStandstill) {
    if (gear_ > 0 && brake > 0.1f && throttle < 0.05f) gear_ = -1;
    if (gear_ < 0 && throttle > 0.1f) gear_ = 1;
  }
  const float pedal = gear_ < 0 ? brake : throttle;
  const float ratio = Ratio();
  const float wheelRpm = std::abs(wheelSpin * ratio) * kRadPerSecToRpm;
  Shift(dt, wheelRpm, roadSpin);

  if (!engineRunning) {
    rpm_ = 0;
    return 0;
  }
  // The clutch slips below idle and, under throttle, below the launch speed.
  rpm_ = std::max(wheelRpm, idleRpm + (launchRpm - idleRpm) * engine::Clamp01(pedal));
  if (shiftTimer_ < 0) return 0;
  float torque = 0;
  if (pedal > 0) {
    if (rpm_ < maxRpm) torque = pedal * maxEngineTorque * TorqueShare(rpm_);
  } else {
    // Engine braking, against the wheels' turning whichever way that is.
    torque = -engineBraking * maxEngineTorque * engine::Clamp01(wheelRpm / maxRpm);
    if (wheelSpin * ratio < 0) torque = -torque;
  }
  return torque * Ratio() * efficiency;
}

}  // namespace vehicle
