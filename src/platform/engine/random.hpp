#pragma once
// Seedable random numbers. The engine owns one generator seeded at start, so a headless run with
// the same seed draws the same numbers.
#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5EEDu) { Seed(seed); }
  void Seed(uint64_t seed);

  uint64_t NextU64();
  // A float in [0, 1].
  float Value();
  // An int in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);

 private:
  uint64_t s_[4];
};

}  // namespace engine
