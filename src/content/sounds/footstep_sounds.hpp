#pragma once
// Three footfalls on hard ground for the walker, each a little different so a walk does not tick
// like a clock: a soft heel thud under a short scuff of grit.
#include <memory>

#include "platform/engine/audio/audio_clip.hpp"

namespace content {

std::shared_ptr<engine::AudioClip> MakeFootstep1();
std::shared_ptr<engine::AudioClip> MakeFootstep2();
std::shared_ptr<engine::AudioClip> MakeFootstep3();

}  // namespace content
