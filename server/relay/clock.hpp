#pragma once
// The relay reads time through this so tests can move it by hand (player and room time-to-live).
#include <chrono>
#include <cstdint>
#include <functional>

namespace relay {

// Milliseconds on a monotonic clock.
using Clock = std::function<int64_t()>;

inline int64_t SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace relay
