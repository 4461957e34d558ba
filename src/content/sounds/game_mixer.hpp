#pragma once
// The game's mixer, at kGameMixerPath: "Music" and "SFX" under the master, their volumes exposed as
// "MusicVol" and "SFXVol" for the options' mixer sliders. It is the audio module's mixer, so game
// code finds its groups by name: the soundtrack player goes to "Music", every other sound to "SFX".
#include <memory>

#include "game/audio/mixer_groups.hpp"
#include "platform/engine/engine.hpp"

namespace content {

inline constexpr const char* kGameMixerPath = "Mixers/GameMixer";

// Registers the mixer's factory and sets the mixer on the engine's audio module.
void RegisterGameMixer(engine::Engine& engine);
// The run's mixer; null (after the loader's error) only if it was never registered.
std::shared_ptr<engine::AudioMixer> GameMixer();

}  // namespace content
