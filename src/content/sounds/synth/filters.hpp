#pragma once
// Filters that shape noise and tones, one sample at a time.
namespace content::synth {

// Gentle 6 dB per octave low-pass.
class OnePole {
 public:
  OnePole(float cutoffHertz, float sampleRate) { SetCutoff(cutoffHertz, sampleRate); }
  void SetCutoff(float cutoffHertz, float sampleRate);
  float LowPass(float x) { return state_ += coefficient_ * (x - state_); }

 private:
  float coefficient_ = 1;
  float state_ = 0;
};

// Two-pole filter with a resonance: steeper slopes and, at a high Q, a ringing tone.
class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };
  Biquad(Kind kind, float cutoffHertz, float q, float sampleRate) : kind_(kind) { Set(cutoffHertz, q, sampleRate); }
  // Moving the cutoff keeps the state, so a sweep stays smooth.
  void Set(float cutoffHertz, float q, float sampleRate);
  float Process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  Kind kind_;
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace content::synth
