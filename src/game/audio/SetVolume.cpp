/*
 * Both sliders hand their value to audio::SetMixerLevel and differ in the parameter name.
 */
#include "game/audio/SetVolume.hpp"

#include "game/audio/volume_decibels.hpp"

void SetVolume::SetLevel(float sliderValue) { audio::SetMixerLevel(mixer, kParameter, sliderValue); }

void SetVolumeSFX::SetLevel(float sliderValue) { audio::SetMixerLevel(mixer, kParameter, sliderValue); }
