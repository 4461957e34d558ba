/*
 * Picks a memory-only store for an empty path, otherwise a store over whatever backend
 * SqlitePreferenceBackend::Open returns for the path.
 */
#include "platform/engine/prefs/open_preferences.hpp"

#include "platform/engine/prefs/sqlite_backend.hpp"

namespace engine {

std::unique_ptr<Preferences> OpenPreferences(const std::string& path) {
  if (path.empty()) return MakeMemoryPreferences();
  return std::make_unique<Preferences>(SqlitePreferenceBackend::Open(path));
}

std::unique_ptr<Preferences> MakeMemoryPreferences() { return std::make_unique<Preferences>(); }

}  // namespace engine
