#pragma once
// The drift multiplier's steps: the thousands of a slide's points at which the multiplier is set,
// and what it is set to. The scorer applies them; the HUD shows how far the next one is.
#include <array>
#include <cstdint>

struct MultiplierStep {
  int32_t thousands;
  int32_t multiplier;
};

inline constexpr std::array<MultiplierStep, 6> kMultiplierSteps{
    {{0, 1}, {1, 2}, {3, 3}, {5, 4}, {10, 5}, {20, 10}}};

// The highest multiplier a slide reaches: with the settings' driftPointsMP, the fastest a car scores.
inline constexpr int32_t kHighestMultiplier = [] {
  int32_t highest = 0;
  for (const MultiplierStep& step : kMultiplierSteps) highest = step.multiplier > highest ? step.multiplier : highest;
  return highest;
}();

// The multiplier for a slide at `thousands` of points: a step's own, else `current` unchanged.
constexpr int32_t MultiplierFor(int32_t thousands, int32_t current) {
  for (const MultiplierStep& step : kMultiplierSteps)
    if (step.thousands == thousands) return step.multiplier;
  return current;
}

// How far a slide of `points` has come from the last step it passed towards the next one, 0 to 1,
// and the multiplier that next step gives; past the last step, a full bar and no next one (0).
struct NextMultiplier {
  float fill;
  int32_t multiplier;
};

constexpr NextMultiplier NextMultiplierFor(float points) {
  float from = 0;
  for (const MultiplierStep& step : kMultiplierSteps) {
    const float at = 1000.0f * static_cast<float>(step.thousands);
    if (points < at) return {(points - from) / (at - from), step.multiplier};
    from = at;
  }
  return {1, 0};
}
