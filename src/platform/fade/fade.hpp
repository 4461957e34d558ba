#pragma once
// The scene fade: covers the screen in a colour, loads a scene by name once it is covered, then
// uncovers the new scene. The cover is a canvas above every other, kept across the load, so it also
// catches presses while it stands (a second press of the button that started it does nothing). It
// runs on unscaled time, so a fade started from a paused race still ends, and it removes itself
// when the new scene shows.
//
//   fade::Initiate("Lobby", engine::Color::White(), 1);
#include <memory>
#include <string_view>

#include "platform/engine/engine.hpp"

namespace fade {

// Each way, at speed multiplier 1: the cover takes this long to close and as long to open.
inline constexpr float kFadeSeconds = 0.6f;
// Above every canvas the game builds.
inline constexpr int kCoverSortOrder = 30000;

// Starts a fade to `color` and a load of the scene named `scene` (a build list name or path), at
// `speedMultiplier` times the normal speed. Returns the fade, done once the new scene shows, its
// progress the load's; nothing when the scene is not in the build (one error, nothing fades) or a
// fade is already running (it carries on). A multiplier that is not above 0 is an error and runs
// at 1.
std::shared_ptr<engine::AsyncOperation> Initiate(std::string_view scene, engine::Color color,
                                                 float speedMultiplier = 1);

// Whether a fade is under way.
bool Fading();

}  // namespace fade
