#include "app/session.hpp"

#include <cstdio>

#include "backends/audio/install_openal_audio.hpp"
#include "backends/driving_bindings.hpp"
#include "backends/frame_clock.hpp"
#include "backends/real_devices.hpp"
#include "backends/screenshot.hpp"
#include "content/build_list.hpp"
#include "content/content.hpp"
#include "content/test_track.hpp"
#include "game/profile/KZ_API.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/prefs/open_preferences.hpp"
#include "platform/engine/prefs/profile_path.hpp"

namespace app {
namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
// How long the headless demo race runs when no --seconds is given: the whole countdown and a little.
constexpr double kHeadlessDemoSeconds = 105;

void PrintSummary(engine::Engine& e) {
  const engine::Scene& scene = e.activeScene();
  std::printf("Sideways: scene %d \"%s\" with %zu objects; ran %lld frames, %.2f s of game time\n",
              scene.buildIndex(), scene.name().c_str(), scene.objectCount(),
              static_cast<long long>(e.time().frameCount()), e.time().time());
  if (KZ_GameplayManager* race = KZ_GameplayManager::Instance(); race && race->currentPlayerCar()) {
    if (auto* player = race->currentPlayerCar()->GetComponent<KZ_PlayerManager>())
      std::printf("Race: %s; %.0f drift points, %.0f m sliding, %.2f coins\n",
                  race->raceStarted ? "running" : "finished", player->SubTotalPoints(), player->totalDriftDistance,
                  player->SubTotalCoins());
  }
  std::printf("Profile: %d coins, %d diamonds\n", KZ_API::GetCurrency(), KZ_API::GetDiamond());
}

}  // namespace

int RunSession(const Options& options) {
  engine::EngineOptions engineOptions;
  engineOptions.seed = options.seed;
  if (!options.listScenes) {
    const std::string path = engine::ResolveProfilePath(options.profile);
    engineOptions.preferences = engine::OpenPreferences(path);
  }
  engine::Engine e(std::move(engineOptions));
  content::Register(e);

  if (options.listScenes) {
    for (const auto& scene : e.buildList().scenes()) std::printf("%d\t%s\n", scene.buildIndex, scene.name.c_str());
    return 0;
  }

  // A window and speakers where there are any; otherwise the null devices, said once by the backends.
  const bool windowed = !options.headless && backends::InstallRealDevices(e, backends::WindowOptions{});
  if (windowed) {
    backends::InstallOpenAlAudio(e);
  } else {
    backends::AddDrivingBindings(e.Get<engine::InputSystem>().map());
  }

  // With nobody at the keys, the autopilot drives the local car and drifts through the corners.
  engine::SubscriptionId autopilot = 0;
  if (!windowed) {
    autopilot = KZ_GameplayManager::OnPlayerSpawned.Subscribe([](KZ_PlayerManager* player) {
      if (player && player->CarController()) content::DriveWithAutopilot(*player->CarController(), true);
    });
  }

  e.LoadScene(content::kStartSceneIndex);
  if (windowed) {
    // A window stays until it is closed, unless the run was given a length.
    backends::RunRealtime(e, [&] { return options.seconds && e.time().unscaledTime() >= *options.seconds; });
    if (options.screenshot && !backends::SaveScreenshot(*options.screenshot)) return 1;
  } else {
    e.Step(kHeadlessFrame);
    e.RunFor(options.seconds.value_or(kHeadlessDemoSeconds), kHeadlessFrame);
  }
  PrintSummary(e);
  KZ_GameplayManager::OnPlayerSpawned.Unsubscribe(autopilot);
  return 0;
}

}  // namespace app
