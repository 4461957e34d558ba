/*
 * Precomputes the fading rotation that RingingSine::Next() applies on each sample, and turns note
 * numbers into hertz: note 81 gives 440 * 2^(12/12) = 880.
 */
#include "content/sounds/synth/oscillators.hpp"

namespace content::synth {

RingingSine::RingingSine(double hertz, double decaySeconds, double startPhase, double sampleRate)
    : re_(std::cos(kTau * startPhase)), im_(std::sin(kTau * startPhase)) {
  const double fade = decaySeconds > 0 ? std::exp(-1 / (decaySeconds * sampleRate)) : 1;
  cos_ = fade * std::cos(kTau * hertz / sampleRate);
  sin_ = fade * std::sin(kTau * hertz / sampleRate);
}

double MidiToHertz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

}  // namespace content::synth
