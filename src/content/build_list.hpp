#pragma once
// The game's scenes at their build indices.
#include "game/scene_indices.hpp"

namespace engine {
class Engine;
}

namespace content {

// Build index of the main menu: the scene a run starts in, and where quitting a race leads.
constexpr int kStartSceneIndex = scenes::kMenu;
// Where an online race turned away for want of a room leads.
constexpr int kLobbySceneIndex = scenes::kLobby;
// Its name, by which the menu's lobby button fades to it.
inline constexpr const char* kLobbySceneName = "Lobby";

void RegisterBuildList(engine::Engine& engine);

}  // namespace content
