#pragma once
// Every resource the game's code builds: the settings asset types, the player cars and wheels, and the
// sounds. Settings files under assets/ name these paths.
namespace engine {
class Engine;
}

namespace content {

void RegisterAssets(engine::Engine& engine);

}  // namespace content
