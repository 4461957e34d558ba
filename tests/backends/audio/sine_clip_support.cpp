/*
 * Builds a clip of a sine tone in memory, with interleaved samples, so tests need no sound file.
 */
#include "backends/audio/sine_clip_support.hpp"

#include <cmath>
#include <vector>

#include "platform/engine/math.hpp"

namespace backends_test {

std::shared_ptr<engine::AudioClip> SineClip(float seconds, float hertz, int channels, int sampleRate) {
  const size_t frames = static_cast<size_t>(std::lround(seconds * static_cast<float>(sampleRate)));
  std::vector<float> samples(frames * channels);
  for (size_t i = 0; i < samples.size(); ++i) {
    // Integer division gives both samples of a stereo frame the same time: samples 6 and 7 both
    // belong to frame 3.
    const float t = static_cast<float>(i / channels) / static_cast<float>(sampleRate);
    samples[i] = 0.5f * std::sin(2 * engine::kPi * hertz * t);
  }
  return std::make_shared<engine::AudioClip>("sine", seconds, sampleRate, channels, std::move(samples));
}

}  // namespace backends_test
