#pragma once
// Stand-ins for the resources the default settings files name, until the real car, wheel and
// sound content exists: the "Player Cars/Coupe" and "Wheels/Stock" templates and silent clips at
// the sound paths. Also registers the profile's settings types with the loader.
namespace engine {
class Engine;
}

namespace content {

void RegisterPlaceholderAssets(engine::Engine& engine);

}  // namespace content
