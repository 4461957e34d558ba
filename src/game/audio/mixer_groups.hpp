#pragma once
// The game's mixer groups by name, as players reach them through the audio module
// (engine::AudioSystem::FindGroup): the music, and every other sound the game makes.
namespace mixer_groups {

inline constexpr const char* kMusic = "Music";
inline constexpr const char* kEffects = "SFX";

}  // namespace mixer_groups
