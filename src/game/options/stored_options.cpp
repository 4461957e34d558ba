/*
 * Reads each option from the preference store and hands back a usable value. Numbers pass through
 * Volume or Clamped, which correct the value returned and warn, but leave the stored one as it is.
 * The track is checked against the build list instead of a range, since race tracks need not have
 * consecutive build indices.
 */
#include "game/options/stored_options.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/profile/preference_keys.hpp"
#include "game/profile/stored_value_warning.hpp"
#include "game/scene_indices.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace options {
namespace {

void WarnOnce(std::string_view key, const std::string& stored, const std::string& used) {
  WarnStoredValueOnce("Option", key, stored, used);
}

float Volume(const engine::Preferences& prefs, std::string_view key) {
  const float stored = prefs.GetFloat(key, kDefaultVolume);
  // NaN is caught first because it has no place in a range and compares unequal even to itself.
  if (std::isnan(stored)) {
    WarnOnce(key, "no number", std::to_string(kDefaultVolume));
    return kDefaultVolume;
  }
  const float used = engine::Clamp01(stored);
  if (used != stored) WarnOnce(key, std::to_string(stored), std::to_string(used));
  return used;
}

// Both ends are allowed values, and `low` must not exceed `high`, as std::clamp requires. A draw
// distance of 10 comes back as 50.
int Clamped(const engine::Preferences& prefs, std::string_view key, int fallback, int low, int high) {
  const int stored = prefs.GetInt(key, fallback);
  const int used = std::clamp(stored, low, high);
  if (used != stored) WarnOnce(key, std::to_string(stored), std::to_string(used));
  return used;
}

}  // namespace

float MasterVolume(const engine::Preferences& prefs) { return Volume(prefs, keys::kMasterVolume); }
float MusicVolume(const engine::Preferences& prefs) { return Volume(prefs, keys::kMusicVolume); }

int DrawDistance(const engine::Preferences& prefs) {
  return Clamped(prefs, keys::kDrawDistance, kDefaultDrawDistance, kMinDrawDistance, kMaxDrawDistance);
}

int ControllerType(const engine::Preferences& prefs) {
  // The number names a kind of control, not an amount, so a bad one falls back to 0 and not to the
  // nearest end: 7 gives 0, not 3.
  const int stored = prefs.GetInt(keys::kControllerType, 0);
  if (stored >= 0 && stored < kControllerTypeCount) return stored;
  WarnOnce(keys::kControllerType, std::to_string(stored), "0 (touch screen)");
  return 0;
}

bool AntiAliasing(const engine::Preferences& prefs) {
  return vehicle::PreferenceHelper::GetBool(prefs, keys::kAntiAliasing, true);
}
bool Shadows(const engine::Preferences& prefs) { return vehicle::PreferenceHelper::GetBool(prefs, keys::kShadows, false); }

int QualityLevel(const engine::Preferences& prefs, int levelCount) {
  // The key is looked up first so that "none stored" stays distinct from a stored level 0.
  // `levelCount` must be at least 1; with 6 levels a stored 9 gives 5.
  if (!prefs.HasKey(keys::kQualityLevel)) return -1;
  return Clamped(prefs, keys::kQualityLevel, 0, 0, levelCount - 1);
}

int StoredRivals(const engine::Preferences& prefs) { return Clamped(prefs, keys::kRivals, 0, 0, kMaxRivals); }

std::vector<int> RaceTracks(const engine::BuildList& builds) {
  std::vector<int> tracks;
  for (const engine::SceneInfo& scene : builds.scenes())
    if (scene.raceTrack) tracks.push_back(scene.buildIndex);
  return tracks;
}

int StoredTrack(engine::Engine& engine) {
  const std::vector<int> tracks = RaceTracks(engine.buildList());
  if (tracks.empty()) return scenes::kMenu;
  const int first = tracks.front();
  // With nothing stored this yields `first`, which the search below finds, so a new profile gives
  // no warning.
  const int stored = engine.preferences().GetInt(keys::kSelectedLevelIndex, first);
  if (std::find(tracks.begin(), tracks.end(), stored) != tracks.end()) return stored;
  if (FirstStoredValueReport(keys::kSelectedLevelIndex))
    engine::Log().Warning("The stored track \"" + std::string(keys::kSelectedLevelIndex) + "\" " +
                          std::to_string(stored) + " is not a track of this build; using track " +
                          std::to_string(first) + " \"" + engine.buildList().ByIndex(first)->name + "\"");
  return first;
}

}  // namespace options
