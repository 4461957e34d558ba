#pragma once
// Making the game's preference store.
#include <memory>
#include <string>

#include "platform/engine/prefs/preferences.hpp"

namespace engine {

// The store kept in the SQLite profile at path. When that file cannot be used the reason is logged
// and the store lives in memory only, so the game always gets one. An empty path (ResolveProfilePath
// found nowhere) gives a memory-only store straight away.
std::unique_ptr<Preferences> OpenPreferences(const std::string& path);

// A store that keeps nothing between runs.
std::unique_ptr<Preferences> MakeMemoryPreferences();

}  // namespace engine
