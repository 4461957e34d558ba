#include "content/build_list.hpp"

#include "content/test_track.hpp"
#include "platform/engine/engine.hpp"

namespace content {
namespace {

// Until the menus exist, the start scene is a bare yard: a ground and a spot for the car.
void BuildStartScene(engine::Scene& scene) {
  auto& e = engine::Engine::Current();
  e.CreateObject("Ground", &scene).transform().setLocalScale({200, 1, 200});
  auto& spawn = e.CreateObject("Spawn Point 0", &scene);
  spawn.transform().setPosition({0, 0.5f, 0});
}

}  // namespace

void RegisterBuildList(engine::Engine& engine) {
  engine.buildList().Add({kStartSceneIndex, "Start", "Scenes/Start", BuildStartScene});
  engine.buildList().Add(
      {kTestTrackSceneIndex, "TestTrack", "Scenes/TestTrack", [](engine::Scene& scene) { BuildTestTrack(scene); }});
}

}  // namespace content
