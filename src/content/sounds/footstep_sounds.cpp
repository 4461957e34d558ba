/*
 * Builds each footfall sample by sample from a recipe: a decaying sine for the heel plus filtered
 * noise for the grit, both under one short attack. The samples are written as soon as a Make
 * function is called, with a noise source and filters started afresh for that clip.
 */
#include "content/sounds/footstep_sounds.hpp"

#include <algorithm>

#include "content/sounds/made_clip.hpp"
#include "content/sounds/synth/envelopes.hpp"
#include "content/sounds/synth/filters.hpp"
#include "content/sounds/synth/noise.hpp"
#include "content/sounds/synth/oscillators.hpp"

namespace content {
namespace {

using namespace synth;

constexpr float kRate = kSampleRate;
constexpr float kSeconds = 0.18f;

struct StepRecipe {
  const char* name;
  uint32_t seed;
  float thudHertz;    // the heel's body
  float scuffCutoff;  // Hz of the grit under the sole
  float scuffDelay;   // s from heel to toe
};

constexpr StepRecipe kStep1{"Footstep1", 0xF1, 95, 2600, 0.035f};
constexpr StepRecipe kStep2{"Footstep2", 0xF2, 110, 3200, 0.028f};
constexpr StepRecipe kStep3{"Footstep3", 0xF3, 85, 2200, 0.042f};

std::shared_ptr<engine::AudioClip> MakeStep(const StepRecipe& r) {
  Samples out(FramesFor(kSeconds));
  Noise noise(r.seed);
  Biquad grit(Biquad::Kind::BandPass, r.scuffCutoff, 0.9f, kRate);
  Biquad soften(Biquad::Kind::LowPass, 900, 0.7f, kRate);
  Phase phase;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float attack = std::min(1.0f, t / 0.003f);
    const float heel = 0.8f * Sine(phase.Advance(r.thudHertz, kRate)) * Decay(t, 0.03f);
    // The toe is silent until scuffDelay, then decays from its own time zero: in Footstep1, t =
    // 0.045 s gives Decay(0.010, 0.025).
    const float toe = t < r.scuffDelay ? 0.0f : Decay(t - r.scuffDelay, 0.025f);
    // One noise value feeds both filters, and grit runs on every sample, so its state is already
    // settled when the toe lands.
    const float n = noise.Next();
    const float scuff = 0.9f * grit.Process(n) * (0.4f * Decay(t, 0.02f) + toe) + 0.3f * soften.Process(n) * Decay(t, 0.04f);
    out[i] = attack * (heel + scuff);
  }
  FadeEdges(out, FramesFor(0.001), FramesFor(0.02));
  // Comes after the fades, so the peak is measured on the final shape.
  NormalizePeak(out, 0.8f);
  return MadeClip(r.name, std::move(out));
}

}  // namespace

std::shared_ptr<engine::AudioClip> MakeFootstep1() { return MakeStep(kStep1); }
std::shared_ptr<engine::AudioClip> MakeFootstep2() { return MakeStep(kStep2); }
std::shared_ptr<engine::AudioClip> MakeFootstep3() { return MakeStep(kStep3); }

}  // namespace content
