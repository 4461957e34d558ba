#pragma once
// A clip with a sound in it, for driving the real device in tests.
#include <memory>

#include "platform/engine/audio/audio_clip.hpp"

namespace backends_test {

// A sine at half scale; stereo puts the same tone in both channels.
std::shared_ptr<engine::AudioClip> SineClip(float seconds, float hertz = 440, int channels = 1,
                                            int sampleRate = 44100);

}  // namespace backends_test
