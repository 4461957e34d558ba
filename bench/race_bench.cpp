// The race's cost on top of the driving it scores, and how fast a whole race runs headless.
//
//   BM_BareFrame   20 s of frames (each with its one physics step) on the test track, the car driven
//                  and drifted by the autopilot, the gameplay manager and the scorer removed;
//                  frame_us is the time of one frame;
//   BM_RaceFrame   the same frames with both racing; race_over_bare is its time over BM_BareFrame's
//                  in the same run of the binary (target: at most 1.3);
//   BM_RaceComponentsOnly  the manager's and the scorer's own steps of one frame, called directly;
//   BM_CountdownRace100s  a whole 100-second countdown race, headless, the autopilot driving; its
//                  counter times_real_time is game time over wall time (target: at least 500).
// The finish line is switched off so that only the timer ends a race, and free ride keeps the frame
// benchmarks racing however long they run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "content/content.hpp"
#include "content/test_track.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "platform/engine/engine.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBenchSceneIndex = 91;

// An offline race on the test track with the autopilot at the wheel, started and warmed up.
struct Race {
  explicit Race(const content::TestTrackOptions& options, float warmUpSeconds = 3) {
    content::Register(e);
    vehicle::PreferenceHelper::SetBool(e.preferences(), "Multiplayer", false);
    e.buildList().Add({kBenchSceneIndex, "RaceBench", "Scenes/RaceBench",
                       [options](engine::Scene& scene) { content::BuildTestTrack(scene, options); }});
    e.LoadScene(kBenchSceneIndex);
    e.Step(kFrame);
    e.FindObject("Finish Line")->SetActive(false);
    manager = KZ_GameplayManager::Instance();
    e.Step(kFrame);
    car = manager->currentPlayerCar();
    content::DriveWithAutopilot(*car, true);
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

}  // namespace
