#pragma once
// Filters on an audio player's object; the audio system passes them to the device with the
// player's mix while they are enabled.
#include "platform/engine/object.hpp"

namespace engine {

// Lets through what is above the cutoff: thins a sound out (a radio, a voice through a wall).
class AudioHighPassFilter : public Component {
 public:
  float cutoffFrequency = 5000;  // hertz
  float highpassResonanceQ = 1;
};

// Lets through what is below the cutoff: muffles a sound (under water, behind a door).
class AudioLowPassFilter : public Component {
 public:
  float cutoffFrequency = 5000;  // hertz
  float lowpassResonanceQ = 1;
};

}  // namespace engine
