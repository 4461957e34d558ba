/*
 * Works out a note's loudness at any moment from its age and hold time alone, keeping no state
 * between calls.
 */
#include "content/sounds/synth/envelopes.hpp"

#include <algorithm>
#include <cmath>

namespace content::synth {

// The release starts from the level reached at `hold`, not from sustain: with an attack of 0.35 s
// and a hold of 0.1 s it fades from about 0.29, without a jump.
float Adsr::At(float t, float hold) const {
  const auto before = [&](float time) {
    if (time <= 0) return 0.0f;
    if (time < attack) return time / attack;
    const float d = (time - attack) / std::max(decay, 1e-4f);
    return d < 1 ? 1 + (sustain - 1) * d : sustain;
  };
  if (t < hold) return before(t);
  const float r = (t - hold) / std::max(release, 1e-4f);
  return r < 1 ? before(hold) * (1 - r) : 0.0f;
}

}  // namespace content::synth
