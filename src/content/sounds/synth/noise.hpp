#pragma once
// The synthesiser's own random numbers: a fixed-seed generator, so every clip comes out the same
// on every run, and drawing from it never disturbs the engine's generator that races replay from.
#include <cstdint>

namespace content::synth {

class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

  // White noise, uniform in [-1, 1].
  float Next();
  // Uniform in [low, high].
  float Range(float low, float high);

 private:
  uint32_t NextBits();
  uint32_t state_;
};

}  // namespace content::synth
