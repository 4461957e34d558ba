#include "content/sounds/crash_sounds.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/sounds/made_clip.hpp"
#include "content/sounds/synth/envelopes.hpp"
#include "content/sounds/synth/filters.hpp"
#include "content/sounds/synth/noise.hpp"
#include "content/sounds/synth/oscillators.hpp"

namespace content {
namespace {

using namespace synth;

constexpr float kRate = kSampleRate;
// Mode ratios of a struck steel panel: inharmonic, so it rings as metal and not as a note.
constexpr std::array<float, 5> kPanelModes{1.0f, 2.76f, 5.40f, 8.93f, 13.34f};

struct CrashRecipe {
  const char* name;
  float seconds;
  uint32_t seed;
  float thumpFrom, thumpTo, thumpDecay;  // Hz, Hz, s
  float crunchCutoff, crunchDecay;       // Hz, s
  float panelHertz, panelDecay;          // lowest mode, s
  int rattles;                           // loose bits landing after the hit
  float rattleSpan;                      // s over which they land
  float brightness;                      // 0 dull .. 1 bright
};

constexpr CrashRecipe kCrash1{"Crash1", 0.8f, 0xC1, 120, 42, 0.16f, 3500, 0.10f, 310, 0.35f, 9, 0.45f, 0.5f};
constexpr CrashRecipe kCrash2{"Crash2", 0.9f, 0xC2, 95, 38, 0.22f, 2400, 0.14f, 240, 0.5f, 6, 0.55f, 0.3f};
constexpr CrashRecipe kCrash3{"Crash3", 1.1f, 0xC3, 140, 48, 0.13f, 5000, 0.09f, 420, 0.6f, 14, 0.7f, 0.8f};

// The body's thud: a sine falling in pitch, driven a little into saturation for weight.
void AddThump(Samples& out, const CrashRecipe& r) {
  Phase phase;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float hertz = r.thumpTo + (r.thumpFrom - r.thumpTo) * std::exp(-t / 0.05f);
    const float attack = std::min(1.0f, t / 0.002f);
    out[i] += 0.9f * std::tanh(1.6f * Sine(phase.Advance(hertz, kRate))) * Decay(t, r.thumpDecay) * attack;
  }
}

// The crunch: low-passed noise hit hard, with crackling grains over its first tenth of a second.
void AddCrunch(Samples& out, const CrashRecipe& r, Noise& noise) {
  Biquad body(Biquad::Kind::LowPass, r.crunchCutoff, 0.8f, kRate);
  Biquad grit(Biquad::Kind::BandPass, 1800 + 1500 * r.brightness, 1.5f, kRate);
  float crackle = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float attack = std::min(1.0f, t / 0.0015f);
    if (i % 220 == 0) crackle = noise.Range(0, 1) > 0.55f ? noise.Range(0.4f, 1.0f) : 0.1f;
    const float n = noise.Next();
    out[i] += attack * (0.8f * body.Process(n) * Decay(t, r.crunchDecay) +
                        0.7f * crackle * grit.Process(n) * Decay(t, r.crunchDecay * 1.6f));
  }
}

// One metal strike: the panel's modes, each with its own slightly varied pitch and ring.
void AddStrike(Samples& out, size_t at, float hertz, float decay, float gain, const CrashRecipe& r, Noise& noise) {
  const size_t frames = std::min(out.size() - std::min(at, out.size()), FramesFor(decay * 5));
  Samples strike(frames);
  for (size_t m = 0; m < kPanelModes.size(); ++m) {
    const float f = hertz * kPanelModes[m] * noise.Range(0.97f, 1.03f);
    if (f > kRate * 0.4f) continue;
    const float level = (m == 0 ? 0.6f : 1.0f) * std::pow(0.55f + 0.3f * r.brightness, static_cast<float>(m));
    const float ring = decay * noise.Range(0.6f, 1.0f) / (1 + 0.4f * static_cast<float>(m));
    RingingSine partial(f, ring, noise.Range(0, 1), kRate);
    // A half-millisecond onset keeps the strike from clicking.
    const size_t onset = FramesFor(0.0005);
    for (size_t i = 0; i < frames; ++i)
      strike[i] += level * partial.Next() * (i < onset ? static_cast<float>(i) / static_cast<float>(onset) : 1.0f);
  }
  MixInto(out, strike, at, gain);
}

Samples Crash(const CrashRecipe& r) {
  Samples out(FramesFor(r.seconds));
  Noise noise(r.seed);
  AddThump(out, r);
  AddCrunch(out, r, noise);
  AddStrike(out, 0, r.panelHertz, r.panelDecay, 0.5f, r, noise);
  // Loose parts: smaller, higher strikes, thinning out and quietening as they settle.
  for (int k = 0; k < r.rattles; ++k) {
    const float when = 0.04f + r.rattleSpan * std::pow(noise.Range(0, 1), 1.6f);
    const float gain = 0.28f * noise.Range(0.4f, 1.0f) * std::exp(-when / (r.rattleSpan * 0.6f));
    AddStrike(out, FramesFor(when), r.panelHertz * noise.Range(3.0f, 7.0f), 0.04f, gain, r, noise);
  }
  SoftLimit(out, 1.4f);
  FadeEdges(out, 0, FramesFor(0.08));
  NormalizePeak(out, 0.9f);
  return out;
}

// The settings name every crash sound, so they load with the first race; most runs never play one.
std::shared_ptr<engine::AudioClip> CrashClip(const CrashRecipe& r) {
  return MadeOnFirstPlay(r.name, FramesFor(r.seconds), [&r] { return Crash(r); });
}

}  // namespace

std::shared_ptr<engine::AudioClip> MakeCrash1() { return CrashClip(kCrash1); }
std::shared_ptr<engine::AudioClip> MakeCrash2() { return CrashClip(kCrash2); }
std::shared_ptr<engine::AudioClip> MakeCrash3() { return CrashClip(kCrash3); }

}  // namespace content
