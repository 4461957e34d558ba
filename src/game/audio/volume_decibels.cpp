/*
 * Converts slider gains to mixer decibels and back; a level above 0 dB, such as +6 (gain about 2),
 * shows as 1.
 */
#include "game/audio/volume_decibels.hpp"

#include <algorithm>

namespace audio {

void SetMixerLevel(const std::shared_ptr<engine::AudioMixer>& mixer, std::string_view parameter, float sliderValue) {
  if (mixer) mixer->SetFloat(parameter, engine::GainToDecibels(sliderValue));
}

float SliderValueForLevel(float decibels) { return std::min(1.0f, engine::DecibelsToGain(decibels)); }

}  // namespace audio
