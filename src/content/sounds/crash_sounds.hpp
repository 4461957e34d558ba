#pragma once
// Three different impacts for a car hitting something: a burst of crunching noise over a body
// thump, metal ringing and loose parts rattling as it dies away.
#include <memory>

#include "platform/engine/audio/audio_clip.hpp"

namespace content {

std::shared_ptr<engine::AudioClip> MakeCrash1();
std::shared_ptr<engine::AudioClip> MakeCrash2();
std::shared_ptr<engine::AudioClip> MakeCrash3();

}  // namespace content
