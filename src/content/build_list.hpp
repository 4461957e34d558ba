#pragma once
// The game's scenes at their build indices.
namespace engine {
class Engine;
}

namespace content {

// Build index of the scene a run starts in, and where quitting a race leads.
constexpr int kStartSceneIndex = 1;
// Where an online race turned away for want of a room leads.
constexpr int kLobbySceneIndex = 3;
// The track a new player races first.
constexpr int kDefaultTrackSceneIndex = 11;

void RegisterBuildList(engine::Engine& engine);

// Whether the scene at `buildIndex` is a race track of this build.
bool IsTrackScene(int buildIndex);

}  // namespace content
