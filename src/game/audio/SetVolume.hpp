#pragma once
// The music and effects sliders of the mixer: each turns its slider's linear value into the
// decibel level of one exposed mixer parameter ("MusicVol", "SFXVol").
#include <memory>

#include "platform/engine/engine.hpp"

class SetVolume : public engine::Component {
 public:
  static constexpr const char* kParameter = "MusicVol";
  std::shared_ptr<engine::AudioMixer> mixer;

  void SetLevel(float sliderValue);
};

class SetVolumeSFX : public engine::Component {
 public:
  static constexpr const char* kParameter = "SFXVol";
  std::shared_ptr<engine::AudioMixer> mixer;

  void SetLevel(float sliderValue);
};
