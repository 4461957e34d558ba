#pragma once
// Frame time as the game reads it. Scaled time stops when the time scale is 0; unscaled time
// always runs. Inside a physics step, deltaTime() is the fixed step.
#include <cstdint>

namespace engine {

class Time {
 public:
  float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float smoothDeltaTime() const { return smoothDeltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds > 1e-4f ? seconds : 1e-4f; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  // The longest frame the clock accepts; a longer pause (a debugger, a hitch) is cut to this.
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  void setMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }

  // Scaled seconds since start (in a physics step: the time of that step).
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  // Seconds since start by the engine's clock (simulated in headless runs).
  double realtimeSinceStartup() const { return unscaledTime_; }
  int64_t frameCount() const { return frameCount_; }
  int64_t physicsStepCount() const { return physicsStepCount_; }
  bool inPhysicsStep() const { return inPhysicsStep_; }

 private:
  friend class Engine;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0, smoothDeltaTime_ = 0;
  float fixedDeltaTime_ = 1.0f / 60.0f;
  float timeScale_ = 1;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  double time_ = 0, unscaledTime_ = 0;
  double physicsAccumulator_ = 0;
  int64_t frameCount_ = 0, physicsStepCount_ = 0;
  bool inPhysicsStep_ = false;
};

}  // namespace engine
