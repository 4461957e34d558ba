#pragma once
// The music and effects sliders against the mixer: a slider's value is a linear gain, the mixer's
// level is in decibels (engine::GainToDecibels and DecibelsToGain turn one into the other).
#include <memory>
#include <string_view>

#include "platform/engine/engine.hpp"

namespace audio {

// Sets `parameter` of `mixer` from a slider's gain; an unset mixer is skipped.
void SetMixerLevel(const std::shared_ptr<engine::AudioMixer>& mixer, std::string_view parameter, float sliderValue);
// Where a slider shows a mixer level: its gain, at most 1 (the top of the slider); the mixer's silence
// is 0.
float SliderValueForLevel(float decibels);

}  // namespace audio
