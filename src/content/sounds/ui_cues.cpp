#include "content/sounds/ui_cues.hpp"

#include <algorithm>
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

// One tick: a bright two-tone ping over a tiny click, gone in a few milliseconds.
void AddTick(Samples& out, size_t at, float hertz, float gain, Noise& noise) {
  Samples tick(FramesFor(0.06));
  Biquad click(Biquad::Kind::HighPass, 3000, 0.7f, kRate);
  for (size_t i = 0; i < tick.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float tone = Sine(hertz * t) + 0.35f * Sine(hertz * 1.5 * t);
    tick[i] = tone * Decay(t, 0.012f) * std::min(1.0f, t / 0.0008f) + 0.4f * click.Process(noise.Next()) * Decay(t, 0.002f);
  }
  MixInto(out, tick, at, gain);
}

// A puff of noise through a band that sweeps up then settles, swelling and fading like air
// pushed past the ear.
Samples Whoosh(float seconds, float fromHertz, float peakHertz, float toHertz, uint32_t seed) {
  Samples out(FramesFor(seconds));
  Noise noise(seed);
  Biquad band(Biquad::Kind::BandPass, fromHertz, 1.2f, kRate);
  OnePole smooth(5000, kRate);
  const float n = static_cast<float>(out.size());
  for (size_t i = 0; i < out.size(); ++i) {
    const float x = static_cast<float>(i) / n;
    const float hertz = x < 0.4f ? fromHertz + (peakHertz - fromHertz) * (x / 0.4f)
                                 : peakHertz + (toHertz - peakHertz) * ((x - 0.4f) / 0.6f);
    if (i % 32 == 0) band.Set(hertz, 1.2f, kRate);
    // Swells quickly and dies away slowly (a skewed sine hump).
    const float swell = std::pow(std::sin(3.14159265f * std::pow(x, 0.7f)), 2.0f);
    out[i] = smooth.LowPass(band.Process(noise.Next())) * swell;
  }
  return out;
}

// A clean beep: a sine with a touch of its octave, a quick attack and a short tail.
Samples Beep(float seconds, float hertz) {
  Samples out(FramesFor(seconds));
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float tone = Sine(hertz * t) + 0.25f * Sine(2 * hertz * t);
    out[i] = tone * std::min(1.0f, t / 0.004f) * Decay(t, seconds / 2.5f);
  }
  FadeEdges(out, 0, FramesFor(0.01));
  NormalizePeak(out, 0.7f);
  return out;
}

}  // namespace

std::shared_ptr<engine::AudioClip> MakeCountdownBeep() { return MadeClip("CountdownBeep", Beep(0.25f, 660)); }

std::shared_ptr<engine::AudioClip> MakeCountdownGo() { return MadeClip("CountdownGo", Beep(0.6f, 1320)); }

std::shared_ptr<engine::AudioClip> MakeCountingPoints() {
  Samples out(FramesFor(0.5));
  Noise noise(0xC0117);
  // Seven quick ticks, each a little higher, as a number runs up.
  for (int i = 0; i < 7; ++i)
    AddTick(out, FramesFor(0.065 * i), 2100.0f * std::pow(1.03f, static_cast<float>(i)), 1.0f - 0.05f * i, noise);
  FadeEdges(out, 0, FramesFor(0.01));
  NormalizePeak(out, 0.7f);
  return MadeClip("CountingPoints", std::move(out));
}

std::shared_ptr<engine::AudioClip> MakeLabelSlide() {
  Samples out = Whoosh(0.3f, 400, 2600, 1200, 0x511DE);
  FadeEdges(out, FramesFor(0.002), FramesFor(0.01));
  NormalizePeak(out, 0.6f);
  return MadeClip("LabelSlide", std::move(out));
}

}  // namespace content
