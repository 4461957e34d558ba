#pragma once
// The options as the store holds them, each read with its default and brought into its range: an
// edited or old profile's value out of range is clamped (or a bad number replaced by the default)
// with one warning per key and run, so no reader ever sees it. The chosen track and the number of
// rivals are read here too.
#include <vector>

#include "platform/engine/engine.hpp"

namespace options {

inline constexpr float kDefaultVolume = 1;
inline constexpr int kDefaultDrawDistance = 500;  // scene units
inline constexpr int kMinDrawDistance = 50;
inline constexpr int kMaxDrawDistance = 2000;
inline constexpr int kControllerTypeCount = 4;
inline constexpr int kMaxRivals = 7;  // an offline race's rivals: the grid's places behind the player

float MasterVolume(const engine::Preferences& prefs);
float MusicVolume(const engine::Preferences& prefs);
int DrawDistance(const engine::Preferences& prefs);
int ControllerType(const engine::Preferences& prefs);
bool AntiAliasing(const engine::Preferences& prefs);
bool Shadows(const engine::Preferences& prefs);
// The stored quality level inside `levelCount`, or -1 when none is stored.
int QualityLevel(const engine::Preferences& prefs, int levelCount);
// How many rivals an offline race has: "Rivals", 0 to kMaxRivals, 0 while none is stored.
int StoredRivals(const engine::Preferences& prefs);

// The build indices of the build list's race tracks, in build order: what a player picks from.
std::vector<int> RaceTracks(const engine::BuildList& builds);
// The track stored under "SelectedLevelIndex" when it is a race track of the build list; otherwise
// (none stored, or a menu, a test scene or no scene at all) the first race track. The menu, when the
// build has no race track.
int StoredTrack(engine::Engine& engine);

}  // namespace options
