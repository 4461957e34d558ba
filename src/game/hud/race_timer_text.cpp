#include "game/hud/race_timer_text.hpp"

#include <cmath>
#include <cstdio>

namespace {
constexpr float kFreeRide = -1;
}  // namespace

std::string FormatRaceTimer(float seconds) {
  if (seconds == kFreeRide) return {};
  const double t = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
  const double minutes = std::trunc(t / 60);
  const double wholeSeconds = std::trunc(std::fmod(t, 60));
  const double hundredths = std::trunc(std::fmod(t * 100, 100));
  // Printed as whole doubles, so a timer of any size fits without an integer overflow.
  char text[128];
  std::snprintf(text, sizeof text, "%02.0f:%02.0f:%02.0f", minutes, wholeSeconds, hundredths);
  return text;
}
