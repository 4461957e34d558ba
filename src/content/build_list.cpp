#include "content/build_list.hpp"

#include <algorithm>

#include "content/chase_camera.hpp"
#include "content/lobby_scene.hpp"
#include "content/options_panel.hpp"
#include "content/menu/main_menu.hpp"
#include "content/race_hud.hpp"
#include "content/scene_music.hpp"
#include "content/test_track.hpp"
#include "content/tracks/track_builder.hpp"
#include "content/tracks/track_catalogue.hpp"
#include "platform/engine/engine.hpp"

namespace content {
namespace {

static_assert(kDefaultTrackSceneIndex == kHarbourSceneIndex);

// What a player needs round any track: its light, the chase camera, the race HUD, the music and
// the options applied.
void AddRaceViewing(engine::Scene& scene, bool night) {
  AddDaylight(scene, night);
  AddChaseCamera(scene);
  BuildRaceHud(scene);
  AddSceneMusic(scene, Playlist::Race);
  AddOptionsApplier(scene);
}

}  // namespace

void RegisterBuildList(engine::Engine& engine) {
  engine::BuildList& list = engine.buildList();
  list.Add({kStartSceneIndex, "MainMenu", "Scenes/MainMenu.scene", BuildMainMenu});
  list.Add({kLobbySceneIndex, kLobbySceneName, "Scenes/Lobby.scene", [](engine::Scene& scene) { BuildLobbyScene(scene); }});
  list.Add({kTestTrackSceneIndex, "TestTrack", "Scenes/TestTrack.scene", [](engine::Scene& scene) {
              BuildTestTrack(scene);
              AddRaceViewing(scene, false);
            }});
  for (const TrackEntry& track : Tracks())
    list.Add({track.buildIndex, track.layout.name, "Scenes/" + track.layout.name + ".scene",
              [&layout = track.layout](engine::Scene& scene) {
                if (BuildTrack(scene, layout)) AddRaceViewing(scene, layout.isNight);
              }});
}

bool IsTrackScene(int buildIndex) {
  return buildIndex == kTestTrackSceneIndex ||
         std::any_of(Tracks().begin(), Tracks().end(),
                     [buildIndex](const TrackEntry& track) { return track.buildIndex == buildIndex; });
}

}  // namespace content
