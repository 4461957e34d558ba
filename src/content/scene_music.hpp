#pragma once
// The music of a scene: the soundtrack player (one for the run: a scene's own copy goes as soon as
// it is made when one already plays) and the scene's playlist, which takes over once the
// soundtrack has played through once.
#include "platform/engine/engine.hpp"

namespace content {

enum class Playlist { Menu, Race };

inline constexpr const char* kSoundtrackName = "Soundtrack";
inline constexpr const char* kMusicSystemName = "Music System";

void AddSceneMusic(engine::Scene& scene, Playlist playlist);

}  // namespace content
