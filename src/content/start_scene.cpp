/*
 * Fills the start scene with one object whose component, once started, turns multiplayer off and
 * loads the stored track's scene.
 */
#include "content/start_scene.hpp"

#include <string>

#include "content/build_list.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace content {

void StartStoredTrack::OnStarted() {
  engine::Preferences& prefs = engine().preferences();
  vehicle::PreferenceHelper::SetBool(prefs, "Multiplayer", false);
  int track = prefs.GetInt("SelectedLevelIndex", kDefaultTrackSceneIndex);
  // The index must be a track number and also be in this build's list; the fallback changes only
  // this load, not the stored preference.
  if (!IsTrackScene(track) || !engine().buildList().ByIndex(track)) {
    engine::Log().Error("Stored track " + std::to_string(track) + " is not a track of this build; starting "
                        "track " + std::to_string(kDefaultTrackSceneIndex));
    track = kDefaultTrackSceneIndex;
  }
  engine().LoadSceneAsync(track);
}

void BuildStartScene(engine::Scene& scene) {
  engine::Engine::Current().CreateObject("Start", &scene).AddComponent<StartStoredTrack>();
}

}  // namespace content
