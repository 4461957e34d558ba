#pragma once
// The game's two soundtracks: short loops of whole bars that repeat without a seam, with drums,
// bass, chords and a simple tune.
#include <memory>

#include "platform/engine/audio/audio_clip.hpp"

namespace content {

// Calm: 8 bars at 120 beats a minute (16 s).
std::shared_ptr<engine::AudioClip> MakeMainMenuMusic();
// Driving: 8 bars at 128 beats a minute (15 s).
std::shared_ptr<engine::AudioClip> MakeGameplayMusic();

}  // namespace content
