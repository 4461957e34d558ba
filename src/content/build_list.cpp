#include "content/build_list.hpp"

#include "content/chase_camera.hpp"
#include "content/race_hud.hpp"
#include "content/start_scene.hpp"
#include "content/test_track.hpp"
#include "platform/engine/engine.hpp"

namespace content {
namespace {

// The test track as a player gets it: the track, its light, the chase camera and the race HUD.
void BuildPlayableTestTrack(engine::Scene& scene) {
  BuildTestTrack(scene);
  AddDaylight(scene, false);
  AddChaseCamera(scene);
  BuildRaceHud(scene);
}

}  // namespace

void RegisterBuildList(engine::Engine& engine) {
  engine.buildList().Add({kStartSceneIndex, "Start", "Scenes/Start", BuildStartScene});
  engine.buildList().Add({kTestTrackSceneIndex, "TestTrack", "Scenes/TestTrack", BuildPlayableTestTrack});
}

}  // namespace content
