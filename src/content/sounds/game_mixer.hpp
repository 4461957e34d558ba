#pragma once
// The game's mixer, at kGameMixerPath: "Music" and "SFX" under the master, their volumes exposed as
// "MusicVol" and "SFXVol" for the options' mixer sliders. The soundtrack player goes to "Music",
// the cars' engine notes and tyre squeals to "SFX".
#include <memory>

#include "platform/engine/engine.hpp"

namespace content {

inline constexpr const char* kGameMixerPath = "Mixers/GameMixer";
inline constexpr const char* kMusicGroup = "Music";
inline constexpr const char* kEffectsGroup = "SFX";

void RegisterGameMixer(engine::Resources& resources);
// The run's mixer; null (after the loader's error) only if it was never registered.
std::shared_ptr<engine::AudioMixer> GameMixer();
// One of its groups, for a player's output.
std::shared_ptr<const engine::AudioMixerGroup> GameMixerGroup(const char* group);

}  // namespace content
