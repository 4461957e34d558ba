#include "game/hud/race_timer_text.hpp"

#include <cmath>
#include <cstdio>

namespace {
constexpr float kFreeRide = -1;
constexpr double kLargestIntegerMinutes = 1e15;
}  // namespace

std::string FormatRaceTimer(float seconds) {
  if (seconds == kFreeRide) return {};
  const double t = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
  const double minutes = std::trunc(t / 60);
  const double wholeSeconds = std::trunc(std::fmod(t, 60));
  const double hundredths = std::trunc(std::fmod(t * 100, 100));
  char text[128];
  // The HUD shows the timer every frame: whole numbers print as integers, several times cheaper than
  // doubles. A timer too large for an integer prints as whole doubles, without an overflow.
  if (minutes < kLargestIntegerMinutes) {
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(minutes),
                  static_cast<long long>(wholeSeconds), static_cast<long long>(hundredths));
  } else {
    std::snprintf(text, sizeof text, "%02.0f:%02.0f:%02.0f", minutes, wholeSeconds, hundredths);
  }
  return text;
}
