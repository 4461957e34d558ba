/*
 * Holds the buffer arithmetic that the instruments and loops are built on. Lengths are counted in
 * frames, and the functions change the buffer they are given, except CrossfadeLoop, which returns
 * a new one.
 */
#include "content/sounds/synth/mixing.hpp"

#include <algorithm>
#include <cmath>

namespace content::synth {

size_t FramesFor(double seconds, int sampleRate) {
  return static_cast<size_t>(std::lround(std::max(0.0, seconds) * sampleRate));
}

void MixInto(Samples& into, const Samples& sound, size_t at, float gain) {
  // Must come before the subtraction below, which is unsigned and would wrap to a huge count.
  if (at >= into.size()) return;
  const size_t n = std::min(sound.size(), into.size() - at);
  for (size_t i = 0; i < n; ++i) into[at + i] += sound[i] * gain;
}

void MixWrapped(Samples& into, const Samples& sound, size_t at, float gain) {
  if (into.empty()) return;
  size_t j = at % into.size();
  // Copies in runs up to the loop's end: 8 samples at 7 in a loop of 10 put 3 at 7 to 9 and 5 at 0
  // to 4. A sound longer than the loop goes round again, adding to itself.
  for (size_t i = 0; i < sound.size();) {
    const size_t run = std::min(sound.size() - i, into.size() - j);
    for (size_t k = 0; k < run; ++k) into[j + k] += sound[i + k] * gain;
    i += run;
    j = 0;
  }
}

Samples CrossfadeLoop(const Samples& sound, size_t frames, size_t fade) {
  Samples loop(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(std::min(frames, sound.size())));
  loop.resize(frames, 0.0f);
  // Shortened to the tail there is, so sound[frames + i] stays in range; with no tail the loop is
  // left as cut.
  fade = std::min({fade, frames, sound.size() > frames ? sound.size() - frames : 0});
  for (size_t i = 0; i < fade; ++i) {
    // Runs over a quarter turn, so the squares of the two gains add up to 1 and the power stays
    // even.
    const double w = (static_cast<double>(i) + 0.5) / static_cast<double>(fade) * 1.5707963267948966;
    loop[i] = static_cast<float>(sound[i] * std::sin(w) + sound[frames + i] * std::cos(w));
  }
  return loop;
}

void FadeEdges(Samples& sound, size_t fadeIn, size_t fadeOut) {
  const size_t n = sound.size();
  fadeIn = std::min(fadeIn, n);
  fadeOut = std::min(fadeOut, n);
  // The factor is 0 at i = 0, so the outermost sample becomes exactly zero.
  for (size_t i = 0; i < fadeIn; ++i) sound[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
  for (size_t i = 0; i < fadeOut; ++i) sound[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
}

void SoftLimit(Samples& sound, float drive) {
  // Unit slope for quiet samples; loud ones bend towards 1 / drive.
  for (float& s : sound) s = std::tanh(s * drive) / drive;
}

void NormalizePeak(Samples& sound, float peak) {
  float loudest = 0;
  for (float s : sound) loudest = std::max(loudest, std::abs(s));
  // Covers an empty buffer as well as a silent one, and avoids dividing by zero.
  if (loudest <= 0) return;
  const float gain = peak / loudest;
  for (float& s : sound) s *= gain;
}

}  // namespace content::synth
