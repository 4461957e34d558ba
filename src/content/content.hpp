#pragma once
// Everything the game is made of, registered with an engine: the build list, templates, sounds
// and the settings asset types. Call once after the engine is made.
namespace engine {
class Engine;
}

namespace content {

void Register(engine::Engine& engine);

}  // namespace content
