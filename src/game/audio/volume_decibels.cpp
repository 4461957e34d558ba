/*
 * Converts slider gain to mixer decibels and back, with the mixer's silence as the floor.
 */
#include "game/audio/volume_decibels.hpp"

#include <algorithm>
#include <cmath>

namespace audio {

float LinearToDecibels(float gain) {
  // Negated so that NaN, which fails gain > 0, lands here too.
  if (!(gain > 0)) return engine::kSilentDecibels;
  return std::max(engine::kSilentDecibels, 20 * std::log10(gain));
}

float DecibelsToLinear(float decibels) {
  if (!(decibels > engine::kSilentDecibels)) return 0;
  // A level of +6 dB is a gain of about 2 and is cut to 1.
  return std::min(1.0f, std::pow(10.0f, decibels / 20));
}

void SetMixerLevel(const std::shared_ptr<engine::AudioMixer>& mixer, std::string_view parameter, float sliderValue) {
  if (mixer) mixer->SetFloat(parameter, LinearToDecibels(sliderValue));
}

}  // namespace audio
