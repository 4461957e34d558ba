#pragma once
// A synthesised mono sound as a clip whose length is exactly its samples' length.
#include <memory>
#include <string>
#include <utility>

#include "content/sounds/synth/mixing.hpp"
#include "platform/engine/audio/audio_clip.hpp"

namespace content {

inline std::shared_ptr<engine::AudioClip> MadeClip(std::string name, synth::Samples samples) {
  const float seconds = static_cast<float>(static_cast<double>(samples.size()) / synth::kSampleRate);
  return std::make_shared<engine::AudioClip>(std::move(name), seconds, synth::kSampleRate, 1, std::move(samples));
}

}  // namespace content
