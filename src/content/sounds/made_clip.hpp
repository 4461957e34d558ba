#pragma once
// A synthesised mono sound as a clip whose length is exactly its samples' length.
#include <functional>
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

// The same, its `frames` samples written by `write` the first time the clip is played (or prepared):
// a run that never plays it (headless, no crash) never pays for them.
inline std::shared_ptr<engine::AudioClip> MadeOnFirstPlay(std::string name, size_t frames,
                                                          std::function<synth::Samples()> write) {
  const float seconds = static_cast<float>(static_cast<double>(frames) / synth::kSampleRate);
  return std::make_shared<engine::AudioClip>(std::move(name), seconds, synth::kSampleRate, 1, std::move(write));
}

}  // namespace content
