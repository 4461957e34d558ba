#pragma once
// The instruments of the game's music, each rendering one hit or note as its own buffer, ready to
// be mixed into a loop at its step.
#include <cstdint>

#include "content/sounds/synth/mixing.hpp"
#include "content/sounds/synth/noise.hpp"

namespace content::music {

synth::Samples Kick();
synth::Samples Snare(synth::Noise& noise);
synth::Samples HiHat(synth::Noise& noise, bool open);

// `seconds` is how long the note is held; the buffer also holds its release.
synth::Samples Bass(double hertz, float seconds);
// A warm, slightly detuned lead that gains a vibrato when held.
synth::Samples Lead(double hertz, float seconds);
// A soft, rounder lead for calm tunes.
synth::Samples Flute(double hertz, float seconds);
// A plucked note that dies away on its own.
synth::Samples Pluck(double hertz);
// One note of a slow-swelling chord.
synth::Samples Pad(double hertz, float seconds);

}  // namespace content::music
