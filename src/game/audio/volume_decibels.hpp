#pragma once
// A slider's linear gain as a mixer level: 20 x log10(gain), so 1 is 0 dB and 0.5 about -6 dB.
// A gain of 0 (or less, or not a number) is the mixer's silence rather than the log of 0.
#include "platform/engine/engine.hpp"

namespace audio {

float LinearToDecibels(float gain);
// The other way, for showing a mixer level on a slider: the mixer's silence is 0.
float DecibelsToLinear(float decibels);

// Sets `parameter` of `mixer` from a slider's gain; an unset mixer is skipped.
void SetMixerLevel(const std::shared_ptr<engine::AudioMixer>& mixer, std::string_view parameter, float sliderValue);

}  // namespace audio
