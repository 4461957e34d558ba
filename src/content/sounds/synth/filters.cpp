/*
 * Turns a cutoff in hertz into the coefficients that the per-sample methods use, leaving the
 * filters' past samples alone.
 */
#include "content/sounds/synth/filters.hpp"

#include <algorithm>
#include <cmath>

namespace content::synth {

void OnePole::SetCutoff(float cutoffHertz, float sampleRate) {
  coefficient_ = 1 - std::exp(-6.2831853f * std::max(cutoffHertz, 1.0f) / sampleRate);
}

void Biquad::Set(float cutoffHertz, float q, float sampleRate) {
  // Kept below half the sample rate, where the formulas break down: at 44100 Hz the ceiling is
  // 19845 Hz.
  const float f = std::clamp(cutoffHertz, 10.0f, sampleRate * 0.45f);
  const float w = 6.2831853f * f / sampleRate;
  const float cosW = std::cos(w), alpha = std::sin(w) / (2 * std::max(q, 0.05f));
  // The coefficients are divided by a0 here, so Process needs no division.
  const float a0 = 1 + alpha;
  switch (kind_) {
    case Kind::LowPass:
      b0_ = b2_ = (1 - cosW) / 2 / a0;
      b1_ = (1 - cosW) / a0;
      break;
    case Kind::HighPass:
      b0_ = b2_ = (1 + cosW) / 2 / a0;
      b1_ = -(1 + cosW) / a0;
      break;
    case Kind::BandPass:  // unit gain at the centre
      b0_ = alpha / a0;
      b1_ = 0;
      b2_ = -alpha / a0;
      break;
  }
  a1_ = -2 * cosW / a0;
  a2_ = (1 - alpha) / a0;
}

}  // namespace content::synth
