/*
 * Renders single drum hits and notes as mono buffers. Each function takes the time from the frame
 * index, sums its oscillators or noise, filters them where the voice needs it and multiplies by a
 * loudness curve. The drums and the pluck have fixed lengths, while the held voices size their
 * buffer as hold plus release.
 */
#include "content/sounds/music_voices.hpp"

#include <algorithm>
#include <cmath>

#include "content/sounds/synth/envelopes.hpp"
#include "content/sounds/synth/filters.hpp"
#include "content/sounds/synth/oscillators.hpp"

namespace content::music {
namespace {

using namespace synth;

constexpr float kRate = kSampleRate;

float Seconds(size_t frame) { return static_cast<float>(frame) / kRate; }

// Cents of detune as a frequency ratio.
double Cents(double cents) { return std::pow(2.0, cents / 1200); }

}  // namespace

// The pitch falls from 163 Hz towards 48, passing about 90 after 30 ms. The phase accumulates, so
// the sweep has no jumps, and the 1 ms ramp starts the hit at zero.
Samples Kick() {
  Samples out(FramesFor(0.35));
  Phase phase;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    const float hertz = 48 + 115 * std::exp(-t / 0.03f);
    out[i] = Sine(phase.Advance(hertz, kRate)) * Decay(t, 0.16f) * std::min(1.0f, t / 0.001f);
  }
  return out;
}

// Draws from the caller's noise and leaves it advanced, so the next call gives a different take.
Samples Snare(Noise& noise) {
  Samples out(FramesFor(0.25));
  Phase body;
  Biquad rattle(Biquad::Kind::BandPass, 2600, 0.7f, kRate);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    const float attack = std::min(1.0f, t / 0.001f);
    out[i] = attack * (0.5f * Sine(body.Advance(185, kRate)) * Decay(t, 0.05f) +
                       1.2f * rattle.Process(noise.Next()) * Decay(t, 0.08f));
  }
  return out;
}

Samples HiHat(Noise& noise, bool open) {
  const float ring = open ? 0.08f : 0.018f;
  // Five decay times leave e^-5, under 1% of the level, at the cut: 0.09 s closed, 0.4 s open.
  Samples out(FramesFor(ring * 5));
  Biquad sizzle(Biquad::Kind::HighPass, 7500, 0.8f, kRate);
  OnePole soften(12000, kRate);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    out[i] = soften.LowPass(sizzle.Process(noise.Next())) * Decay(t, ring) * std::min(1.0f, t / 0.0005f);
  }
  return out;
}

Samples Bass(double hertz, float seconds) {
  const Adsr envelope{0.004f, 0.18f, 0.65f, 0.06f};
  Samples out(FramesFor(envelope.length(seconds)));
  Phase saw, sub;
  Biquad tone(Biquad::Kind::LowPass, 1200, 1.1f, kRate);
  const double step = hertz / kRate;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    // The cutoff falls from 1360 Hz towards 260. Sixteen frames last about 0.36 ms, short enough
    // for a smooth sweep without working out the coefficients for every sample.
    if (i % 16 == 0) tone.Set(260 + 1100 * Decay(t, 0.09f), 1.1f, kRate);
    const float raw = 0.6f * Saw(saw.Advance(hertz, kRate), step) + 0.7f * Sine(sub.Advance(hertz, kRate));
    out[i] = tone.Process(raw) * envelope.At(t, seconds);
  }
  return out;
}

Samples Lead(double hertz, float seconds) {
  const Adsr envelope{0.012f, 0.25f, 0.6f, 0.18f};
  Samples out(FramesFor(envelope.length(seconds)));
  Phase a, b, c;
  Biquad tone(Biquad::Kind::LowPass, 2600, 0.7f, kRate);
  const double up = Cents(6), down = Cents(-6);
  RingingSine wobble(5.5, 0, 0, kRate);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    // The vibrato waits 0.15 s, then its depth grows to the full 0.4% at 0.4 s, so short notes
    // stay steady.
    const double f = hertz * (1 + 0.004 * std::min(1.0f, std::max(0.0f, t - 0.15f) * 4) * wobble.Next());
    // Saws 6 cents either side of the pitch beat slowly, about 3 times a second at 440 Hz, over a
    // square an octave down.
    const float raw = 0.5f * Saw(a.Advance(f * up, kRate), f / kRate) +
                      0.5f * Saw(b.Advance(f * down, kRate), f / kRate) +
                      0.3f * Square(c.Advance(f / 2, kRate), f / 2 / kRate);
    out[i] = tone.Process(raw) * envelope.At(t, seconds);
  }
  return out;
}

Samples Flute(double hertz, float seconds) {
  const Adsr envelope{0.04f, 0.2f, 0.75f, 0.25f};
  Samples out(FramesFor(envelope.length(seconds)));
  Phase body, air;
  // Seeded from the pitch, so a given note comes out the same on every render.
  Noise breath(static_cast<uint32_t>(hertz * 100));
  OnePole breathTone(2500, kRate);
  RingingSine wobble(5, 0, 0, kRate);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    const double f = hertz * (1 + 0.003 * wobble.Next());
    const float raw = Triangle(body.Advance(f, kRate)) + 0.25f * Sine(air.Advance(2 * f, kRate)) +
                      0.05f * breathTone.LowPass(breath.Next());
    out[i] = raw * envelope.At(t, seconds);
  }
  return out;
}

Samples Pluck(double hertz) {
  Samples out(FramesFor(0.5));
  Phase phase;
  Biquad tone(Biquad::Kind::LowPass, 3000, 0.8f, kRate);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    if (i % 16 == 0) tone.Set(500 + 3000 * Decay(t, 0.06f), 0.8f, kRate);
    out[i] = tone.Process(Square(phase.Advance(hertz, kRate), hertz / kRate)) * Decay(t, 0.16f) *
             std::min(1.0f, t / 0.002f);
  }
  // At 0.5 s the decay still leaves about 4%, so the last 50 ms are faded to zero.
  FadeEdges(out, 0, FramesFor(0.05));
  return out;
}

Samples Pad(double hertz, float seconds) {
  // The swell takes 0.35 s to peak; a shorter hold releases from whatever level it had reached.
  const Adsr envelope{0.35f, 0.5f, 0.8f, 0.5f};
  Samples out(FramesFor(envelope.length(seconds)));
  Phase a(0.0), b(0.37);
  Biquad tone(Biquad::Kind::LowPass, 900, 0.6f, kRate);
  const double up = hertz * Cents(8), down = hertz * Cents(-8);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    const float raw = Saw(a.Advance(up, kRate), up / kRate) + Saw(b.Advance(down, kRate), down / kRate);
    out[i] = tone.Process(raw) * envelope.At(t, seconds);
  }
  return out;
}

}  // namespace content::music
