// The race HUD's own work in one frame with four players listed (target: under 20 us):
//
//   BM_HudRefreshFourRows  the canvas manager's frame step (looking for players without a row or
//                          tag) and late-frame refresh, the four live rows' frame steps, the live
//                          list's layout and the three other players' name tags, called directly on
//                          the test track's HUD. The local slide, coins, timer and the four scores
//                          change in every iteration, so every label is rewritten each time.
//   BM_HudGauges           the speedometer's and the minimap's late-frame refresh with the four
//                          cars on the map, the local car's readings as they stand (what a
//                          headless race pays for them each frame).
#include <benchmark/benchmark.h>

#include <vector>

#include "content/content.hpp"
#include "content/race_hud.hpp"
#include "content/test_track.hpp"
#include "game/hud/KZ_PlayerNameTag.hpp"
#include "game/hud/KZ_UICanvasManager.hpp"
#include "game/hud/KZ_UI_NetworkPlayerScore.hpp"
#include "game/hud/minimap.hpp"
#include "game/hud/speedometer.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "platform/engine/engine.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBenchSceneIndex = 92;
constexpr int kPlayers = 4;

// The tags project with a main camera, which the test track leaves to the scene.
void BuildScene(engine::Scene& scene) {
  content::BuildRaceHud(scene, content::BuildTestTrack(scene));
  engine::GameObject& camera = engine::Engine::Current().CreateObject("Main Camera", &scene);
  camera.setTag(engine::Camera::kMainCameraTag);
  camera.AddComponent<engine::Camera>();
}

// The test track with its HUD, the race started, the local scorer and three rivals registered as the
// race's registry holds them, their rows and tags made.
struct HudScene {
  HudScene() {
    content::Register(e);
    vehicle::PreferenceHelper::SetBool(e.preferences(), "Multiplayer", false);
    e.buildList().Add({kBenchSceneIndex, "HudBench", "Scenes/HudBench", BuildScene});
    e.LoadScene(kBenchSceneIndex);
    e.RunFrames(3, kFrame);
    manager = KZ_GameplayManager::Instance();
    hud = KZ_UICanvasManager::Instance();
    scorers.push_back(hud->player());
    for (int i = 1; i < kPlayers; ++i) {
      engine::GameObject& car = e.CreateObject("Other Car " + std::to_string(i));
      car.transform().setPosition({static_cast<float>(4 * i), 0, 20});
      car.AddComponent<network::NetworkView>();
      KZ_PlayerManager& other = car.AddComponent<KZ_PlayerManager>();
      other.isRival = true;  // another racer offline, as a rival is: it gets a row and a tag
      scorers.push_back(&other);
    }
    for (int i = 0; i < kPlayers; ++i) {
      manager->allNetworkPlayers[1000 * (i + 1) + 1] = scorers[static_cast<size_t>(i)];
      manager->allNetworkPlayersInOrder.emplace_back(scorers[static_cast<size_t>(i)]);
    }
    e.RunFrames(2, kFrame);
    rows = e.FindAll<KZ_UI_NetworkPlayerScore>();
    tags = e.FindAll<KZ_PlayerNameTag>();
    list = e.FindObject("Live Scores")->GetComponent<content::StackedList>();
  }
  engine::Engine e;
  KZ_GameplayManager* manager = nullptr;
  KZ_UICanvasManager* hud = nullptr;
  std::vector<KZ_PlayerManager*> scorers;
  std::vector<KZ_UI_NetworkPlayerScore*> rows;
  std::vector<KZ_PlayerNameTag*> tags;
  content::StackedList* list = nullptr;
};

void BM_HudRefreshFourRows(benchmark::State& state) {
  HudScene scene;
  if (scene.rows.size() != kPlayers || scene.tags.size() != kPlayers - 1) {
    state.SkipWithError("the HUD did not make a row for each player and a tag for each other player");
    return;
  }
  float t = 0;
  for (auto _ : state) {
    t += kFrame;
    KZ_PlayerManager& local = *scene.scorers[0];
    local.currentDriftPoints += 37.3f;
    local.totalDriftCoins += 0.17f;
    local.totalDriftTime = t - static_cast<float>(static_cast<int>(t / 2.5f)) * 2.5f;
    local.currentMP = 1 + static_cast<int>(t) % 4;
    scene.manager->currentTimer = 100 - t;
    for (size_t i = 0; i < scene.scorers.size(); ++i) scene.scorers[i]->totalDriftPoints += 10.0f * (i + 1);

    scene.hud->OnFrame();
    for (KZ_UI_NetworkPlayerScore* row : scene.rows) row->OnFrame();
    scene.hud->OnLateFrame();
    scene.list->OnLateFrame();
    for (KZ_PlayerNameTag* tag : scene.tags) tag->OnLateFrame();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HudRefreshFourRows)->Unit(benchmark::kMicrosecond);

void BM_HudGauges(benchmark::State& state) {
  HudScene scene;
  auto* meter = scene.e.FindFirst<Speedometer>();
  auto* map = scene.e.FindFirst<Minimap>();
  if (!meter || !map) {
    state.SkipWithError("the HUD has no speedometer or minimap");
    return;
  }
  for (auto _ : state) {
    meter->OnLateFrame();
    map->OnLateFrame();
    benchmark::ClobberMemory();
  }
  state.counters["dots"] = static_cast<double>(map->art->dots.size());
}
BENCHMARK(BM_HudGauges)->Unit(benchmark::kMicrosecond);

}  // namespace
