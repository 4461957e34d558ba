/*
 * Reads the saved track index and returns it only if it is a track scene and in the build list;
 * the fallback to the default leaves the saved preference unchanged.
 */
#include "content/stored_track.hpp"

#include <string>

#include "content/build_list.hpp"
#include "game/profile/preference_keys.hpp"

namespace content {

int StoredTrack(engine::Engine& engine) {
  const int track = engine.preferences().GetInt(keys::kSelectedLevelIndex, kDefaultTrackSceneIndex);
  if (IsTrackScene(track) && engine.buildList().ByIndex(track)) return track;
  engine::Log().Error("Stored track " + std::to_string(track) + " is not a track of this build; starting "
                      "track " + std::to_string(kDefaultTrackSceneIndex));
  return kDefaultTrackSceneIndex;
}

}  // namespace content
