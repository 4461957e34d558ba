#include "content/build_list.hpp"

#include "content/chase_camera.hpp"
#include "content/free_roam/free_roam_scene.hpp"
#include "content/lobby_scene.hpp"
#include "content/options_panel.hpp"
#include "content/menu/main_menu.hpp"
#include "content/race_hud.hpp"
#include "content/scene_music.hpp"
#include "content/test_track.hpp"
#include "content/tracks/track_builder.hpp"
#include "content/tracks/track_catalogue.hpp"
#include "content/tracks/track_outline.hpp"
#include "platform/engine/engine.hpp"

namespace content {
namespace {

// What a player needs round any track: its light, the chase camera, the race HUD with the track's
// map, the music and the options applied.
void AddRaceViewing(engine::Scene& scene, bool night, const TrackOutline& outline) {
  AddDaylight(scene, night);
  AddChaseCamera(scene);
  BuildRaceHud(scene, outline);
  AddSceneMusic(scene, Playlist::Race);
  AddOptionsApplier(scene);
}

}  // namespace

void RegisterBuildList(engine::Engine& engine) {
  engine::BuildList& list = engine.buildList();
  list.Add({kStartSceneIndex, "MainMenu", "Scenes/MainMenu.scene", BuildMainMenu});
  list.Add({kLobbySceneIndex, kLobbySceneName, "Scenes/Lobby.scene", [](engine::Scene& scene) { BuildLobbyScene(scene); }});
  list.Add({scenes::kFreeRoam, "FreeRoam", "Scenes/FreeRoam.scene", BuildFreeRoam});
  list.Add({kTestTrackSceneIndex, "TestTrack", "Scenes/TestTrack.scene", [](engine::Scene& scene) {
              AddRaceViewing(scene, false, BuildTestTrack(scene));
            }});
  // The catalogue's tracks are the race tracks a player picks from, and the first of them is a new
  // player's; the test track serves tests, benchmarks and --race, so no stored choice names it.
  for (const TrackEntry& track : Tracks())
    list.Add({track.buildIndex, track.layout.name, "Scenes/" + track.layout.name + ".scene",
              [&layout = track.layout](engine::Scene& scene) {
                if (BuildTrack(scene, layout)) AddRaceViewing(scene, layout.isNight, OutlineOf(layout));
              },
              /*raceTrack=*/true});
}

}  // namespace content
