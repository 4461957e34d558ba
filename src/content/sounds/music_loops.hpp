#pragma once
// The game's music: the two soundtracks, short loops of whole bars that repeat without a seam,
// and the longer pieces of the playlists (an intro, then the tune twice), each with drums, bass,
// chords and a simple tune. A clip's samples are written the first time it is played, so loading
// the settings or a playlist costs nothing.
#include <memory>

#include "platform/engine/audio/audio_clip.hpp"

namespace content {

// Calm: 8 bars at 120 beats a minute (16 s).
std::shared_ptr<engine::AudioClip> MakeMainMenuMusic();
// Driving: 8 bars at 128 beats a minute (15 s).
std::shared_ptr<engine::AudioClip> MakeGameplayMusic();

// The menu's playlist, calm: 24 bars at 104 and at 92 beats a minute (55 s, 63 s).
std::shared_ptr<engine::AudioClip> MakeSunsetGarageMusic();
std::shared_ptr<engine::AudioClip> MakeLowTideMusic();
// The races' playlist, driving: 24 bars at 136 and at 124 beats a minute (42 s, 46 s).
std::shared_ptr<engine::AudioClip> MakeRedlineMusic();
std::shared_ptr<engine::AudioClip> MakeApexMusic();

}  // namespace content
