// The race's cost on top of the driving it scores, and how fast a whole race runs headless.
//
//   BM_BareFrame   20 s of frames (each with its one physics step) on the test track, the car driven
//                  and drifted by the autopilot, the gameplay manager and the scorer removed;
//                  frame_us is the time of one frame;
//   BM_RaceFrame   the same frames with both racing; race_over_bare is its time over BM_BareFrame's
//                  in the same run of the binary (target: at most 1.3);
//   BM_RaceComponentsOnly  the manager's and the scorer's own steps of one frame, called directly;
//   BM_CountdownRace100s  a whole 100-second countdown race, headless, the autopilot driving; its
//                  counter times_real_time is game time over wall time (target: at least 500);
//   BM_CountdownRace100sFourCars  the same race online with four cars, through an in-process relay on
//                  an in-memory network (no sockets): the game's own client (actor 4) racing its car, and three other players as
//                  extra clients of the same network module, each owning a car on its own spawn point.
//                  All four cars are driven and drifted by the autopilot and stream their motion
//                  through the relay; the game's client shows copies of the other three, which follow
//                  those streams. The other players' copies of each other belong to their own
//                  machines and are dropped, so the engine steps 4 driven cars and 3 copies
//                  (car_objects), and every client still receives every stream. The time is the race's wall
//                  time from loading the track to the timer's end; realtime_factor is game time over
//                  it (target: at least 200); setup_ms (connecting and gathering in a room) is apart.
//   BM_CountdownRace100sFourCarsSeparateOwners  what one game process pays in that race: the relay
//                  and the three other players (race_client_helper) run as processes of their own on
//                  127.0.0.1, and this engine is the fourth player, its car on the autopilot and three
//                  remote copies following the others' streams. Timed from the moment all four cars are
//                  registered and the others' cars under way (the countdown set back to its full length
//                  then) to the timer's end; realtime_factor is game time over that wall time, setup_ms
//                  (processes, room, track, the others' cars) is apart.
// The finish line is switched off so that only the timer ends a race, and free ride keeps the frame
// benchmarks racing however long they run.
#include <benchmark/benchmark.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "content/content.hpp"
#include "content/test_track.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/network/client/testbed_support.hpp"
#ifdef SIDEWAYS_RACE_CLIENT_HELPER
#include "support/child_process.hpp"
#include "support/relay_child.hpp"
#include "support/temp_dir.hpp"
#endif

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBenchSceneIndex = 91;

// Loads the test track built with `options`, its finish line switched off; returns its manager.
KZ_GameplayManager* LoadBenchTrack(engine::Engine& e, const content::TestTrackOptions& options,
                                   const std::function<void()>& step) {
  e.buildList().Add({kBenchSceneIndex, "RaceBench", "Scenes/RaceBench",
                     [options](engine::Scene& scene) { content::BuildTestTrack(scene, options); }});
  e.LoadScene(kBenchSceneIndex);
  step();
  e.FindObject("Finish Line")->SetActive(false);
  return KZ_GameplayManager::Instance();
}

// An offline race on the test track with the autopilot at the wheel, started and warmed up.
struct Race {
  explicit Race(const content::TestTrackOptions& options, float warmUpSeconds = 3) {
    content::Register(e);
    vehicle::PreferenceHelper::SetBool(e.preferences(), "Multiplayer", false);
    manager = LoadBenchTrack(e, options, [this] { e.Step(kFrame); });
    e.Step(kFrame);
    car = manager->currentPlayerCar();
    vehicle::DriveWithAutopilot(*car, true);
    e.RunFor(warmUpSeconds, kFrame);
  }
  // Leaves the same bodies, controller and autopilot, without the race's components.
  void RemoveTheRace() {
    e.Destroy(car->GetComponent<KZ_PlayerManager>());
    e.Destroy(manager);
    e.Step(kFrame);
  }

  engine::Engine e;
  KZ_GameplayManager* manager = nullptr;
  vehicle::VehicleController* car = nullptr;
};

content::TestTrackOptions FreeRide() {
  content::TestTrackOptions options;
  options.gameType = GameType::FreeRide;
  return options;
}

// Both frame benchmarks drive the same 20 s from the same start, so they make the same moves.
constexpr int kFramesPerRun = 1200;
double bareRunSeconds = 0;  // BM_BareFrame's time per run in this run of the binary

// Times runs of kFramesPerRun frames, each on a fresh race; returns seconds per run.
double TimeRuns(benchmark::State& state, bool withTheRace) {
  double spent = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto race = std::make_unique<Race>(FreeRide());
    if (!withTheRace) race->RemoveTheRace();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFramesPerRun; ++frame) race->e.Step(kFrame);
    spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    if (withTheRace && !race->manager->raceStarted) state.SkipWithError("the race ended during the run");
    race.reset();
    state.ResumeTiming();
  }
  const double perRun = spent / static_cast<double>(state.iterations());
  state.counters["frame_us"] = perRun / kFramesPerRun * 1e6;
  return perRun;
}

void BM_BareFrame(benchmark::State& state) { bareRunSeconds = TimeRuns(state, false); }
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond);

void BM_RaceFrame(benchmark::State& state) {
  const double perRun = TimeRuns(state, true);
  if (bareRunSeconds > 0) state.counters["race_over_bare"] = perRun / bareRunSeconds;
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMillisecond);

// What the race adds to a frame, alone: the manager's and the scorer's frame step and the scorer's
// physics step, called directly on a race under way.
void BM_RaceComponentsOnly(benchmark::State& state) {
  Race race(FreeRide());
  KZ_PlayerManager& scorer = *race.car->GetComponent<KZ_PlayerManager>();
  for (auto _ : state) {
    race.manager->OnFrame();
    scorer.OnPhysicsStep();
    scorer.OnFrame();
  }
  benchmark::DoNotOptimize(scorer.SubTotalPoints());
}
BENCHMARK(BM_RaceComponentsOnly);

void BM_CountdownRace100s(benchmark::State& state) {
  content::TestTrackOptions countdown;
  countdown.targetTime = 100;
  double wall = 0, game = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Race race(countdown, 0);
    const double startedAt = race.e.time().time();
    while (race.manager->raceStarted) race.e.Step(kFrame);
    game += race.e.time().time() - startedAt;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(race.car->GetComponent<KZ_PlayerManager>()->SubTotalPoints());
  }
  state.counters["times_real_time"] = game / wall;
}
BENCHMARK(BM_CountdownRace100s)->Unit(benchmark::kMillisecond)->Iterations(5);

using network::testing::Peer;
using network::testing::Testbed;

// The relay's flood guard counts messages per second of its own wall clock, which this race outruns
// hundreds of times over; the game's send rate is what limits the streams here.
relay::RelayConfig RelayForAFastRace() {
  relay::RelayConfig config = network::testing::RelayConfigForTests();
  config.messagesPerSecond = 1000000;
  config.messageBurst = 1000000;
  return config;
}

// The three other players stand in for other machines, whose copies of each other are no part of
// this machine's race: the copies their clients build are dropped as they arrive (their streams are
// then dropped as for any unknown view). Their own cars go on a layer of their own that the game's
// cars and copies never meet, so an owner's car never rams the game's copy of it, and no wheel's ray
// lands on a car of either layer. Runs after the network module's dispatch, so a copy made in a frame
// is gone before that frame's physics step.
class OtherMachines final : public engine::Module {
 public:
  static constexpr int kGameCars = 8;  // the cars' own layer
  static constexpr int kOtherCars = 9;

  OtherMachines(engine::Engine& e, std::vector<network::NetworkClient*> others, size_t copiesToDrop)
      : e_(e), others_(std::move(others)), copiesToDrop_(copiesToDrop) {
    e_.Get<engine::PhysicsWorld>().IgnoreLayerCollision(kGameCars, kOtherCars);
  }

  // Puts a car the other players own on their layer.
  static void Adopt(vehicle::VehicleController& car) {
    car.gameObject().setLayer(kOtherCars);
    for (vehicle::WheelCollider* wheel : Wheels(car)) wheel->gameObject().setLayer(kOtherCars);
  }

  void BeginFrame() override {
    if (dropped_ == copiesToDrop_) return;
    for (vehicle::VehicleController* car : e_.FindAll<vehicle::VehicleController>()) {
      for (vehicle::WheelCollider* wheel : Wheels(*car))
        wheel->raycastMask = engine::kDefaultRaycastLayers & ~engine::LayerBit(kGameCars) &
                             ~engine::LayerBit(kOtherCars);
      const auto* view = car->GetComponent<network::NetworkView>();
      if (!view || view->isMine()) continue;
      if (std::find(others_.begin(), others_.end(), &view->client()) == others_.end()) continue;
      car->gameObject().SetActive(false);
      e_.Destroy(&car->gameObject());
      ++dropped_;
    }
  }

 private:
  static std::vector<vehicle::WheelCollider*> Wheels(vehicle::VehicleController& car) {
    return car.gameObject().GetComponentsInChildren<vehicle::WheelCollider>(true);
  }

  engine::Engine& e_;
  std::vector<network::NetworkClient*> others_;
  size_t copiesToDrop_;
  size_t dropped_ = 0;
};

// Four players in one room of an in-process relay, the game's client joining last (actor 4).
struct OnlineRoom {
  OnlineRoom() {
    content::Register(e);
    game = &bed.AddPeer("Racer");  // the first peer is the module's own client
    for (const char* name : {"Second", "Third", "Fourth"}) others.push_back(&bed.AddPeer(name));
    bed.Gather("race", {}, *others[0], {others[1], others[2], game});
    // Each of the others gets a copy of the other two players' cars and of the game's.
    e.Install(std::make_unique<OtherMachines>(
        e, std::vector{&others[0]->client, &others[1]->client, &others[2]->client}, size_t{9}));
  }
  bool gathered() const { return game->client.inRoom() && game->client.playerList().size() == 4; }

  // One frame as the testbed steps it, but the relay never waits: a frame with nothing to forward
  // costs nothing.
  void Step() {
    bed.relay().Service(0);
    e.Step(kFrame);
  }

  // Loads the countdown track; the other players put their cars on their spawn points, hand them to
  // the autopilot and announce them on a scene view of their own, as their games would.
  void LoadTrackAndJoin(const content::TestTrackOptions& options) {
    manager = LoadBenchTrack(e, options, [this] { Step(); });
    for (size_t i = 0; i < others.size(); ++i) {
      const engine::Transform& point = manager->spawnPoints[i]->transform();
      engine::GameObject* car =
          others[i]->client.Instantiate("Player Cars/Coupe", point.position(), point.rotation());
      auto& scorer = *car->GetComponent<KZ_PlayerManager>();
      OtherMachines::Adopt(*scorer.CarController());
      vehicle::DriveWithAutopilot(*scorer.CarController(), true);
      const int32_t viewId = scorer.GetComponent<network::NetworkView>()->viewId();
      owned.push_back(viewId);
      bed.AddSceneView(*others[i], content::kTestTrackManagerViewId, "Manager view " + std::to_string(i))
          .Rpc("NetworkPlayerSpawned", network::RpcTarget::AllBuffered, viewId);
    }
  }

  // Whether the game's copy of each other car is a remote copy following its owner's stream.
  bool CopiesFollowTheirOwners() const {
    for (size_t i = 0; i < others.size(); ++i) {
      const network::NetworkView* source = others[i]->client.FindView(owned[i]);
      const network::NetworkView* copy = game->client.FindView(owned[i]);
      if (!source || !copy || !copy->GetComponent<vehicle::VehicleNetworkSync>()->isRemote()) return false;
      const engine::Vec3 at = source->transform().position();
      const bool moved = Distance(at, manager->spawnPoints[i]->transform().position()) > 5;
      if (!moved || Distance(copy->transform().position(), at) > 5) return false;
    }
    return true;
  }

  Testbed bed{RelayForAFastRace()};
  engine::Engine& e = bed.engine();
  Peer* game = nullptr;
  std::vector<Peer*> others;
  std::vector<int32_t> owned;  // the others' car views
  KZ_GameplayManager* manager = nullptr;
};

void BM_CountdownRace100sFourCars(benchmark::State& state) {
  content::TestTrackOptions countdown;
  countdown.targetTime = 100;
  double wall = 0, game = 0, setup = 0;
  size_t cars = 0;
  for (auto _ : state) {
    const auto setupStart = std::chrono::steady_clock::now();
    OnlineRoom room;
    setup += std::chrono::duration<double>(std::chrono::steady_clock::now() - setupStart).count();
    if (!room.gathered()) {
      state.SkipWithError("the four players did not meet in a room");
      return;
    }
    const auto start = std::chrono::steady_clock::now();
    const double startedAt = room.e.time().time();
    room.LoadTrackAndJoin(countdown);
    room.Step();
    if (!room.manager->raceStarted) {
      state.SkipWithError("the online race did not start");
      return;
    }
    // The last frame before the timer runs out, to look at the cars while they still race.
    while (room.manager->currentTimer > 2 * kFrame) room.Step();
    const bool copiesFollow = room.CopiesFollowTheirOwners();
    cars = room.e.FindAll<vehicle::VehicleController>().size();
    const size_t registered = room.manager->allNetworkPlayers.size();
    while (room.manager->raceStarted) room.Step();
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(spent);
    wall += spent;
    game += room.e.time().time() - startedAt;
    if (registered != 4 || !copiesFollow) {
      state.SkipWithError("the race did not hold four players whose copies follow their owners");
      return;
    }
  }
  state.counters["realtime_factor"] = game / wall;
  state.counters["race_wall_ms"] = wall / static_cast<double>(state.iterations()) * 1e3;
  state.counters["setup_ms"] = setup / static_cast<double>(state.iterations()) * 1e3;
  state.counters["car_objects"] = static_cast<double>(cars);
}
BENCHMARK(BM_CountdownRace100sFourCars)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

#ifdef SIDEWAYS_RACE_CLIENT_HELPER
using test_support::ChildProcess;

constexpr auto kSetupLimit = std::chrono::seconds(20);
constexpr double kHelperSpeedUp = 4;  // the helpers' game seconds per wall second

// A relay config file whose flood guard lets this race through: the guard counts messages per second of
// the relay's wall clock, which this engine outruns a hundred times over. Removed when this goes.
class FastRaceRelayConfig {
 public:
  FastRaceRelayConfig() {
    try {
      folder_.emplace("sideways-race-bench");
    } catch (const std::runtime_error&) {
      return;
    }
    path_ = folder_->File("relay.json");
    std::ofstream out(path_);
    out << R"({"messagesPerSecond": 1000000, "messageBurst": 1000000})";
    written_ = static_cast<bool>(out.flush());
  }

  bool written() const { return written_; }
  const std::string& path() const { return path_; }

 private:
  std::optional<test_support::TempDir> folder_;
  std::string path_;
  bool written_ = false;
};

// The relay and the three other players as processes of their own, and this engine as the fourth
// player in their room. Every child is stopped when this goes, whatever happened before.
class SeparateOwnersRoom {
 public:
  SeparateOwnersRoom()
      : relay_(0, {"--bind", "127.0.0.1", "--config", config_.path()}, kSetupLimit) {
    content::Register(e_);
    // As in the helpers: the cars pass through each other.
    const int carLayer = vehicle::CarSpec{}.layer;
    e_.Get<engine::PhysicsWorld>().IgnoreLayerCollision(carLayer, carLayer);
  }
  ~SeparateOwnersRoom() {
    for (auto& player : players_) {
      player->Signal(SIGTERM);
      player->WaitForExit(std::chrono::seconds(2));
    }
    if (relay_.started()) {
      relay_.Signal(SIGTERM);
      relay_.WaitForExit(std::chrono::seconds(2), [this] { relay_.DiscardOutput(); });
    }
  }
  SeparateOwnersRoom(const SeparateOwnersRoom&) = delete;
  SeparateOwnersRoom& operator=(const SeparateOwnersRoom&) = delete;

  // Starts everyone and steps this engine, at the helpers' pace, until the four cars are registered
  // here; an empty string when it did, else what went wrong.
  std::string Gather() {
    const auto deadline = std::chrono::steady_clock::now() + kSetupLimit;
    if (!config_.written()) return "the relay's config file could not be written";
    if (!relay_.started()) return "the relay did not start";
    const std::optional<uint16_t> port = relay_.port();
    if (!port) return "the relay did not listen";
    const std::string portText = std::to_string(*port);
    players_.push_back(Player(portText, "Host", "host"));
    if (!players_[0]->WaitForLine("joined room=race-room actor=1", kSetupLimit))
      return "the host did not make the room";
    for (const char* name : {"Second", "Third"}) players_.push_back(Player(portText, name, "guest"));

    network::NetworkClient& client = network::Client();
    client.SetNickname("Racer");
    client.SetAutomaticallySyncScene(true);
    network::NetworkSettings settings;
    settings.port = *port;
    if (!client.Connect(settings)) return "this engine could not connect";
    double joinAt = 0;
    const auto frameWall = std::chrono::duration<double>(kFrame / kHelperSpeedUp);
    auto next = std::chrono::steady_clock::now();
    // The helpers race at a few times real time, this engine at hundreds: their cars get under way
    // before the timing starts, so that the copies still move in the short wall time it takes.
    while (!Registered() || CopiesAway().size() < 3) {
      if (std::chrono::steady_clock::now() > deadline) return "the four cars were not registered in time";
      const double now = e_.time().unscaledTime();
      if (client.isConnectedAndReady() && !client.inRoom() && now >= joinAt) {
        client.JoinRoom("race-room");
        joinAt = now + 0.2;  // asks again should the room still be filling
      }
      e_.Step(kFrame);
      relay_.DiscardOutput();
      if (manager() && !finishLineOff_) {
        // Only the timer ends this race.
        if (engine::GameObject* line = e_.FindObject("Finish Line")) line->SetActive(false);
        finishLineOff_ = true;
      }
      next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameWall);
      std::this_thread::sleep_until(next);
    }
    vehicle::DriveWithAutopilot(*manager()->currentPlayerCar(), true);
    return "";
  }

  KZ_GameplayManager* manager() const { return KZ_GameplayManager::Instance(); }
  engine::Engine& game() { return e_; }

  // Where each remote copy here is, of those more than 5 m from their owners' spawn points.
  std::map<int32_t, engine::Vec3> CopiesAway() const {
    std::map<int32_t, engine::Vec3> away;
    if (!manager()) return away;
    const auto& points = manager()->spawnPoints;
    for (const auto& [viewId, scorer] : manager()->allNetworkPlayers) {
      if (!scorer || !scorer->IsRemoteCopy()) continue;
      const auto* view = scorer->GetComponent<network::NetworkView>();
      // Where KZ_GameplayManager spawns its owner's car.
      const int32_t last = static_cast<int32_t>(points.size()) - 1;
      const auto& point = points[static_cast<size_t>(std::clamp(view->ownerActorNumber(), 0, last))];
      const engine::Vec3 at = view->transform().position();
      if (point && Distance(at, point->transform().position()) > 5) away[viewId] = at;
    }
    return away;
  }

 private:
  static std::unique_ptr<ChildProcess> Player(const std::string& port, const char* name, const char* role) {
    return std::make_unique<ChildProcess>(
        std::vector<std::string>{SIDEWAYS_RACE_CLIENT_HELPER, "--port", port, "--nickname", name, "--role",
                                 role, "--players", "4"},
        ChildProcess::Capture::Stdout);
  }
  bool Registered() const {
    const KZ_GameplayManager* m = manager();
    return m && m->raceStarted && m->currentPlayerCar() && m->allNetworkPlayers.size() == 4;
  }

  engine::Engine e_;
  FastRaceRelayConfig config_;
  test_support::RelayChild relay_;
  std::vector<std::unique_ptr<ChildProcess>> players_;
  bool finishLineOff_ = false;
};

void BM_CountdownRace100sFourCarsSeparateOwners(benchmark::State& state) {
  constexpr float kCountdown = 100;
  double wall = 0, game = 0, setup = 0;
  for (auto _ : state) {
    const auto setupStart = std::chrono::steady_clock::now();
    SeparateOwnersRoom room;
    const std::string failure = room.Gather();
    setup += std::chrono::duration<double>(std::chrono::steady_clock::now() - setupStart).count();
    if (!failure.empty()) {
      state.SkipWithError(failure.c_str());
      return;
    }
    KZ_GameplayManager& manager = *room.manager();
    // The wait for the others used some of the countdown; the timed part is a whole one.
    manager.currentTimer = kCountdown;
    const auto start = std::chrono::steady_clock::now();
    const double startedAt = room.game().time().time();
    const std::map<int32_t, engine::Vec3> before = room.CopiesAway();
    // The last frame before the timer runs out, to look at the copies while they still race.
    while (manager.raceStarted && manager.currentTimer > 2 * kFrame) room.game().Step(kFrame);
    // Copies still away from their spawn points, and still following their streams in the timed part.
    size_t moved = 0;
    for (const auto& [viewId, at] : room.CopiesAway())
      moved += before.contains(viewId) && Distance(at, before.at(viewId)) > 1 ? 1 : 0;
    const size_t registered = manager.allNetworkPlayers.size();
    while (manager.raceStarted) room.game().Step(kFrame);
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(spent);
    wall += spent;
    game += room.game().time().time() - startedAt;
    if (registered != 4 || moved != 3) {
      const std::string what = "the race held " + std::to_string(registered) + " players, of whose copies " +
                               std::to_string(moved) + " stayed away from their spawn points and moved on (3 should)";
      state.SkipWithError(what.c_str());
      return;
    }
  }
  state.counters["realtime_factor"] = game / wall;
  state.counters["race_wall_ms"] = wall / static_cast<double>(state.iterations()) * 1e3;
  state.counters["setup_ms"] = setup / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(BM_CountdownRace100sFourCarsSeparateOwners)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
#endif

}  // namespace
