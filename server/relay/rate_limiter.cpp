/*
 * Refills on demand from elapsed time: at 240 per second, 50 ms adds 12 tokens.
 */
#include "server/relay/rate_limiter.hpp"

#include <algorithm>

namespace relay {

bool TokenBucket::Take(int64_t nowMs) {
  if (nowMs > lastMs_) {
    tokens_ = std::min(burst_, tokens_ + rate_ * static_cast<double>(nowMs - lastMs_) / 1000.0);
    lastMs_ = nowMs;
  }
  if (tokens_ < 1.0) return false;
  tokens_ -= 1.0;
  return true;
}

}  // namespace relay
