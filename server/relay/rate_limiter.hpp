#pragma once
// A token bucket per client: bursts up to `burst` messages, `ratePerSecond` sustained.
#include <cstdint>

namespace relay {

class TokenBucket {
 public:
  TokenBucket(double ratePerSecond, double burst, int64_t nowMs)
      : rate_(ratePerSecond), burst_(burst), tokens_(burst), lastMs_(nowMs) {}

  // Takes one token; false when the bucket is empty.
  bool Take(int64_t nowMs);

 private:
  double rate_;
  double burst_;
  double tokens_;
  int64_t lastMs_;
};

}  // namespace relay
