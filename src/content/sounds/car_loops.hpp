#pragma once
// The loops a car plays all the time, pitched and faded by its state: the engine note and the
// tyre squeal. Both are one second long and repeat without a seam.
#include <memory>

#include "platform/engine/audio/audio_clip.hpp"

namespace content {

std::shared_ptr<engine::AudioClip> MakeEngineNote();
std::shared_ptr<engine::AudioClip> MakeTyreSqueal();

}  // namespace content
