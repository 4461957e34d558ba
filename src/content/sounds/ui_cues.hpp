#pragma once
// The interface's short cues: the tick of a counting number and the whoosh of a sliding label.
#include <memory>

#include "platform/engine/audio/audio_clip.hpp"

namespace content {

std::shared_ptr<engine::AudioClip> MakeCountingPoints();
std::shared_ptr<engine::AudioClip> MakeLabelSlide();

}  // namespace content
