#include "content/sounds/car_loops.hpp"

#include <cmath>

#include "content/sounds/made_clip.hpp"
#include "content/sounds/synth/filters.hpp"
#include "content/sounds/synth/noise.hpp"
#include "content/sounds/synth/oscillators.hpp"

namespace content {
namespace {

using namespace synth;

constexpr float kRate = kSampleRate;
constexpr double kLoopSeconds = 1.0;
constexpr size_t kSeamFade = 2048;
// The engine's firing frequency in the clip, heard at pitch 1.
constexpr float kEngineNoteFiringHertz = 60;

// A bump in level around `centre` hertz, `width` octaves wide: the exhaust's resonances.
float Resonance(float hertz, float centre, float width) {
  const float octaves = std::log2(hertz / centre) / width;
  return std::exp(-octaves * octaves);
}

// Two firings make one turn of a four-cylinder crank, so the note's harmonics are those of half
// the firing frequency: the firing ones strong, the half orders (uneven cylinders) softer, which
// gives the burble.
Samples EngineCycle(Noise& noise) {
  const float base = kEngineNoteFiringHertz / 2;
  Samples cycle(FramesFor(1.0 / base));
  for (int h = 1; h <= 90; ++h) {
    const float hertz = base * static_cast<float>(h);
    const float order = h % 2 == 0 ? 1.0f : 0.3f;
    const float level = order / std::pow(static_cast<float>(h), 0.75f) *
                        (0.35f + Resonance(hertz, 180, 0.8f) + 0.6f * Resonance(hertz, 900, 0.6f));
    const double start = noise.Range(0, 1);
    for (size_t i = 0; i < cycle.size(); ++i)
      cycle[i] += level * Sine(start + static_cast<double>(h) * static_cast<double>(i) / static_cast<double>(cycle.size()));
  }
  return cycle;
}

}  // namespace

std::shared_ptr<engine::AudioClip> MakeEngineNote() {
  Noise noise(0xE4614E);
  const size_t frames = FramesFor(kLoopSeconds);
  const Samples cycle = EngineCycle(noise);
  // Each firing a little stronger or weaker than the last, faded smoothly from one to the next;
  // the strengths wrap round, so the loop's last firing leads into its first.
  const int firings = static_cast<int>(std::lround(kLoopSeconds * kEngineNoteFiringHertz));
  std::vector<float> strength(static_cast<size_t>(firings));
  for (float& s : strength) s = 1 + 0.18f * noise.Next();
  // Combustion roar: low noise pulsing with the firings, crossfaded over the seam.
  Samples roar(frames + kSeamFade);
  Biquad rumble(Biquad::Kind::LowPass, 700, 0.9f, kRate);
  for (size_t i = 0; i < roar.size(); ++i) {
    const double firing = std::fmod(static_cast<double>(i) / kRate * kEngineNoteFiringHertz, 1.0);
    roar[i] = rumble.Process(noise.Next()) * static_cast<float>(0.4 + 0.6 * std::exp(-firing * 6));
  }
  Samples out = CrossfadeLoop(roar, frames, kSeamFade);
  for (size_t i = 0; i < frames; ++i) {
    const double at = static_cast<double>(i) / kRate * kEngineNoteFiringHertz;
    const auto k = static_cast<size_t>(at);
    const float blend = static_cast<float>(at - static_cast<double>(k));
    const float s = strength[k % strength.size()] * (1 - blend) + strength[(k + 1) % strength.size()] * blend;
    out[i] = 0.25f * out[i] + s * cycle[i % cycle.size()];
  }
  NormalizePeak(out, 0.9f);
  return MadeClip("EngineNote", std::move(out));
}

std::shared_ptr<engine::AudioClip> MakeTyreSqueal() {
  Noise noise(0x5EA1);
  const size_t frames = FramesFor(kLoopSeconds);
  // Rubber skipping over tarmac: noise ringing in two narrow bands, with a whistle that wavers.
  Samples rubber(frames + kSeamFade);
  Biquad low(Biquad::Kind::BandPass, 1050, 9, kRate), high(Biquad::Kind::BandPass, 1700, 7, kRate);
  Biquad hiss(Biquad::Kind::HighPass, 2500, 0.7f, kRate);
  for (float& s : rubber) {
    const float n = noise.Next();
    s = 1.4f * low.Process(n) + 0.9f * high.Process(n) + 0.08f * hiss.Process(n);
  }
  Samples out = CrossfadeLoop(rubber, frames, kSeamFade);
  // The whistle's vibrato (5 Hz) and flutter (11 Hz) repeat whole numbers of times a loop.
  Phase whistle;
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double hertz = 1120 + 35 * std::sin(kTau * 5 * t);
    const float flutter = static_cast<float>(0.75 + 0.25 * std::sin(kTau * 11 * t));
    out[i] = (out[i] + 0.18f * Sine(whistle.Advance(hertz, kRate))) * flutter;
  }
  NormalizePeak(out, 0.9f);
  return MadeClip("TyreSqueal", std::move(out));
}

}  // namespace content
