#pragma once
// Sample buffers and the ways sounds are put together: mixing one into another (wrapping round the
// end for loops), crossfading a loop's seam, fading edges and setting the level.
#include <cstddef>
#include <vector>

namespace content::synth {

using Samples = std::vector<float>;

constexpr int kSampleRate = 44100;

size_t FramesFor(double seconds, int sampleRate = kSampleRate);

// Adds `sound` x `gain` into `into` from `at`; what runs past the end is dropped.
void MixInto(Samples& into, const Samples& sound, size_t at, float gain = 1);
// As MixInto, but what runs past the end comes round to the start: a note ringing over a loop's
// end is heard at its beginning, so the loop repeats without a seam.
void MixWrapped(Samples& into, const Samples& sound, size_t at, float gain = 1);

// Makes a loop of `frames` from `sound`, which must run `fade` frames longer: the extra tail is
// crossfaded (equal power, for unrelated noise) into the start, so the last frame leads into the
// first as it led into the tail.
Samples CrossfadeLoop(const Samples& sound, size_t frames, size_t fade);

// Linear fades at the start and the end, so a one-shot starts and stops at zero.
void FadeEdges(Samples& sound, size_t fadeIn, size_t fadeOut);
// A gentle saturation that rounds peaks off instead of clipping them; level it afterwards.
void SoftLimit(Samples& sound, float drive);
// Scales so the loudest sample is `peak`; a silent sound stays silent.
void NormalizePeak(Samples& sound, float peak);

}  // namespace content::synth
