#pragma once
// Loudness over a note's life, in seconds from its start.
#include <cmath>

namespace content::synth {

// 1 at the start, falling to 1/e after `seconds`.
inline float Decay(float t, float seconds) { return t < 0 ? 0.0f : std::exp(-t / seconds); }

// Rises over `attack`, falls to `sustain` over `decay`, holds until `hold` has passed since the
// start, then fades out over `release`. Starts and ends at 0, so notes never click.
struct Adsr {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.1f;

  float At(float t, float hold) const;
  float length(float hold) const { return hold + release; }
};

}  // namespace content::synth
