#include "content/sounds/synth/noise.hpp"

namespace content::synth {

// xorshift32: tiny, fast and plenty random enough to hear as noise.
uint32_t Noise::NextBits() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

float Noise::Next() { return static_cast<float>(NextBits() >> 8) * (2.0f / 16777215.0f) - 1.0f; }

float Noise::Range(float low, float high) { return low + (high - low) * (Next() * 0.5f + 0.5f); }

}  // namespace content::synth
