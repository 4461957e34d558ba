#pragma once
// Waveforms of a phase counted in cycles (0..1 is one period). The saw and the square are
// band-limited at their jumps, so high notes do not fold back into harsh alias tones. The
// per-sample calls are inline: the music runs them millions of times.
#include <cmath>

namespace content::synth {

constexpr double kTau = 6.283185307179586;

// A running phase in cycles.
class Phase {
 public:
  explicit Phase(double start = 0) : cycles_(start) {}
  // The phase now, then one sample of `hertz` on.
  double Advance(double hertz, double sampleRate) {
    const double now = cycles_;
    cycles_ += hertz / sampleRate;
    if (cycles_ >= 1 || cycles_ < 0) cycles_ -= std::floor(cycles_);
    return now;
  }

 private:
  double cycles_;
};

// A sine of fixed frequency that dies away by a fixed factor per sample, made by turning a phasor
// rather than calling sin every sample: the cheap way to ring many partials.
class RingingSine {
 public:
  // Starts at `startPhase` cycles; 1/e of its level is left after `decaySeconds` (0: it never fades).
  RingingSine(double hertz, double decaySeconds, double startPhase, double sampleRate);
  float Next() {
    const auto now = static_cast<float>(im_);
    const double re = re_ * cos_ - im_ * sin_;
    im_ = re_ * sin_ + im_ * cos_;
    re_ = re;
    return now;
  }

 private:
  double re_, im_, cos_, sin_;
};

namespace detail {

inline double Fraction(double phase) { return phase - std::floor(phase); }

// Smooths a unit jump at phase 0 over one sample either side.
inline double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

}  // namespace detail

// A polynomial sine, within 0.00001 of the true one: inaudible, and far cheaper than std::sin.
inline float Sine(double phase) {
  // Folded into a quarter turn either side of 0, where the odd series converges fast.
  double t = detail::Fraction(phase + 0.25) - 0.5;  // -0.5..0.5, 0 at the peak
  t = (t < 0 ? -t : t) * 2 - 0.5;                      // -0.5..0.5 over a half period
  const double x = -t * (kTau / 2), x2 = x * x;
  return static_cast<float>(x * (1 - x2 / 6 * (1 - x2 / 20 * (1 - x2 / 42 * (1 - x2 / 72)))));
}

inline float Triangle(double phase) {
  const double t = detail::Fraction(phase);
  return static_cast<float>(t < 0.5 ? 4 * t - 1 : 3 - 4 * t);
}

// `increment` is the phase step per sample (hertz / sample rate).
inline float Saw(double phase, double increment) {
  const double t = detail::Fraction(phase);
  return static_cast<float>(2 * t - 1 - detail::PolyBlep(t, increment));
}

inline float Square(double phase, double increment) {
  const double t = detail::Fraction(phase);
  const double naive = t < 0.5 ? 1 : -1;
  return static_cast<float>(naive + detail::PolyBlep(t, increment) -
                            detail::PolyBlep(detail::Fraction(t + 0.5), increment));
}

double MidiToHertz(double note);

}  // namespace content::synth
