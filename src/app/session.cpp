#include "app/session.hpp"

#include <cstdio>
#include <optional>
#include <string>

#include "app/online_start.hpp"
#include "app/race_record.hpp"
#include "app/run_loop.hpp"
#include "app/run_report.hpp"
#include "app/scene_list.hpp"
#include "app/script/script_parser.hpp"
#include "app/script/script_runner.hpp"

#include "backends/audio/install_openal_audio.hpp"
#include "backends/driving_bindings.hpp"
#include "backends/real_devices.hpp"
#include "content/build_list.hpp"
#include "content/content.hpp"
#include "content/test_track.hpp"
#include "game/profile/preference_keys.hpp"
#include "content/tracks/track_route.hpp"
#include "game/options/stored_options.hpp"
#include "game/profile/KZ_API.hpp"
#include "game/profile/KZ_PlayerCars.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/prefs/open_preferences.hpp"
#include "platform/engine/prefs/profile_path.hpp"
#include "platform/network/network.hpp"
#include "platform/vehicle/vehicle.hpp"
#include "server/relay/embedded_relay.hpp"

namespace app {
namespace {

// How long the headless demo race runs when no --seconds is given: the whole countdown and a little.
constexpr double kHeadlessDemoSeconds = 105;

void PrintSummary(engine::Engine& e, const RaceSnapshot* race) {
  const engine::Scene& scene = e.activeScene();
  std::printf("Sideways: scene %d \"%s\" with %zu objects; ran %lld frames, %.2f s of game time\n",
              scene.buildIndex(), scene.name().c_str(), scene.objectCount(),
              static_cast<long long>(e.time().frameCount()), e.time().time());
  if (race) {
    std::printf("Race in scene %d \"%s\": %s; %.0f drift points, %.0f m sliding, %.2f coins\n", race->sceneIndex,
                race->sceneName.c_str(), race->end.c_str(),
                static_cast<double>(race->totalDriftPoints) + static_cast<double>(race->currentDriftPoints),
                static_cast<double>(race->totalDriftDistance),
                static_cast<double>(race->totalDriftCoins) + static_cast<double>(race->currentDriftCoins));
  }
  std::printf("Profile: %d coins, %d diamonds\n", KZ_API::GetCurrency(), KZ_API::GetDiamond());
}

// Checks the flags that need the build list or the catalogue, before anything is stored.
bool CheckRaceOptions(engine::Engine& e, const Options& options, std::string& error) {
  if (options.race && !e.buildList().ByIndex(*options.race)) {
    error = "option --race: no scene at index " + std::to_string(*options.race) + "; the build list has " +
            DescribeScenes(e.buildList());
    return false;
  }
  if (options.car) {
    const auto cars = KZ_PlayerCars::Instance();
    const size_t count = cars ? cars->playerCars.size() : 0;
    if (static_cast<size_t>(*options.car) >= count) {
      error = "option --car: no car " + std::to_string(*options.car) + "; the catalogue has " +
              (count ? "cars 0 to " + std::to_string(count - 1) : std::string("no cars"));
      return false;
    }
  }
  return true;
}

void StoreRaceOptions(engine::Engine& e, const Options& options) {
  // A developer's car for this run only: the profile's choice and ownership stay as they are.
  KZ_GameplayManager::developerCar = options.car;
  KZ_GameplayManager::rivalsThisRun = options.rivals;
  // A race or a play-test started from the command line is offline unless it says where to meet the others.
  if (options.offline || ((options.race || options.script) && !options.onlineHost))
    vehicle::PreferenceHelper::SetBool(e.preferences(), keys::kMultiplayer, false);
  if (options.nickname) network::Client().SetNickname(*options.nickname);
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
  // The lobby's "host a game here": a relay inside this process, for players with only the game.
  e.Get<network::NetworkModule>().hosting().SetFactory(
      [](const std::string& bind, uint16_t port, const std::string& appId, std::string& error) {
        return relay::StartEmbeddedRelay(bind, port, appId, error,
                                         [](std::string_view line) { engine::Log().Info(std::string(line)); });
      });

  if (options.listScenes) {
    for (const auto& scene : e.buildList().scenes()) std::printf("%d\t%s\n", scene.buildIndex, scene.name.c_str());
    return 0;
  }
  std::string error;
  if (!CheckRaceOptions(e, options, error)) {
    std::fprintf(stderr, "sideways: %s\n", error.c_str());
    return 2;
  }
  // A play-test script is read whole, and refused, before anything is stored or run.
  std::optional<script::Script> playTest;
  if (options.script && !(playTest = script::LoadScript(*options.script, error))) {
    std::fprintf(stderr, "sideways: %s\n", error.c_str());
    return 2;
  }
  RaceRecord& raceRecord = e.Install(std::make_unique<RaceRecord>(e));
  std::optional<RunReport> report;
  if (options.report) report.emplace();
  StoreRaceOptions(e, options);

  // A window and speakers where there are any; otherwise the null devices, said once by the backends.
  backends::WindowOptions window;
  window.width = options.windowWidth.value_or(0);
  window.height = options.windowHeight.value_or(0);
  const bool windowed = !options.headless && backends::InstallRealDevices(e, window);
  const bool audible = !options.headless && backends::InstallOpenAlAudio(e);
  if (!windowed) backends::AddDrivingBindings(e.Get<engine::InputSystem>().map());
  // After the window's devices, so that its screenshots come after the frame is drawn.
  script::ScriptRunner* runner =
      playTest ? &e.Install(std::make_unique<script::ScriptRunner>(e, std::move(*playTest))) : nullptr;

  // A player in a window gets the 3-2-1-GO; headless runs and scripts start after one physics step.
  constexpr int kCountdownSeconds = 3;
  KZ_GameplayManager::startCountdown = options.countdown.value_or(windowed && !runner) ? kCountdownSeconds : 0;

  // Asked for, or headless with nobody at the keys: the autopilot drifts through the corners.
  const bool unattended = !windowed && !options.race && !runner;
  std::optional<content::AutopilotOnSpawn> autopilot;
  if (options.autopilot || unattended) autopilot.emplace();

  // Set as each track is built, before its manager starts the countdown.
  const engine::SubscriptionId raceTimeId = e.sceneLoaded.Subscribe([&](engine::Scene&) {
    if (KZ_GameplayManager* race = KZ_GameplayManager::Instance(); race && options.raceTime)
      race->targetTime = static_cast<float>(*options.raceTime);
  });
  OnlineStart* online = nullptr;
  if (options.onlineHost) {
    const int track = options.race ? *options.race : options::StoredTrack(e);
    online = &StartOnline(e, {*options.onlineHost, options.onlinePort, options.room, track, windowed});
    if (runner) runner->waitForScene = false;
  } else if (unattended) {
    // The headless demo skips the menu: straight into the stored track, offline.
    vehicle::PreferenceHelper::SetBool(e.preferences(), keys::kMultiplayer, false);
    e.LoadScene(options::StoredTrack(e));
  } else {
    e.LoadScene(options.race.value_or(content::kStartSceneIndex));
  }
  // A window, a sound heard or other players need real time; a silent headless run goes as fast as it can.
  RunLoop loop;
  loop.realtime = windowed || audible || online;
  // A window stays until it is closed; a script runs until it ends; otherwise the demo race's length.
  loop.length = options.seconds;
  if (!options.seconds && !windowed && !runner) loop.length = kHeadlessDemoSeconds;
  loop.screenshot = options.screenshot;
  loop.screenshotAt = options.screenshotAt;
  int status = Run(e, loop);
  e.sceneLoaded.Unsubscribe(raceTimeId);
  if (runner && runner->Finish() != 0) status = 1;
  if (online) {
    if (online->failed()) status = 1;
    // The others see this player go now rather than when the relay's timeout notices.
    if (network::Client().isConnected()) network::Client().Disconnect();
  }
  // A report on stdout is the whole of stdout, so scripts can parse it.
  if (options.report != "-") PrintSummary(e, raceRecord.Described());
  if (report && !WriteReport(*options.report, report->Finish(e, raceRecord.Described()), error)) {
    std::fprintf(stderr, "sideways: %s\n", error.c_str());
    status = 1;
  }
  return status;
}

}  // namespace app
