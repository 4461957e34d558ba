#pragma once
// The interface's short cues: the tick of a counting number, the whoosh of a sliding label and the
// start countdown's beeps (a higher, longer one for GO).
#include <memory>

#include "platform/engine/audio/audio_clip.hpp"

namespace content {

std::shared_ptr<engine::AudioClip> MakeCountingPoints();
std::shared_ptr<engine::AudioClip> MakeLabelSlide();
std::shared_ptr<engine::AudioClip> MakeCountdownBeep();
std::shared_ptr<engine::AudioClip> MakeCountdownGo();

}  // namespace content
