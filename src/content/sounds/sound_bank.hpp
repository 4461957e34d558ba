#pragma once
// The game's sounds and music, under "Sounds/" and "Music/".
namespace engine {
class Resources;
}

namespace content {

void RegisterSounds(engine::Resources& resources);

}  // namespace content
