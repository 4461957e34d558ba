#pragma once
// The game's scenes at their build indices.
namespace engine {
class Engine;
}

namespace content {

// Build index of the scene a run starts in.
constexpr int kStartSceneIndex = 1;

void RegisterBuildList(engine::Engine& engine);

}  // namespace content
