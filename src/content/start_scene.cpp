#include "content/start_scene.hpp"

#include <string>

#include "content/test_track.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace content {

void StartStoredTrack::OnStarted() {
  engine::Preferences& prefs = engine().preferences();
  vehicle::PreferenceHelper::SetBool(prefs, "Multiplayer", false);
  int track = prefs.GetInt("SelectedLevelIndex", kTestTrackSceneIndex);
  if (!engine().buildList().ByIndex(track) || track == gameObject().scene().buildIndex()) {
    engine::Log().Error("Stored track " + std::to_string(track) + " is not a track of this build; starting the test track");
    track = kTestTrackSceneIndex;
  }
  engine().LoadSceneAsync(track);
}

void BuildStartScene(engine::Scene& scene) {
  engine::Engine::Current().CreateObject("Start", &scene).AddComponent<StartStoredTrack>();
}

}  // namespace content
