// The vehicle package's costs. One physics step of one car on the test track (four suspension
// rays, the tyres and the wheels' spin, Bullet's step of the body): target under 20 us. And a whole
// 100-second race driven by the autopilot with drifts, headless: target at least 500 times real
// time, i.e. under 0.2 s of wall time per race.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/engine/engine.hpp"
#include "platform/vehicle/testing/test_track.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Race {
  explicit Race(bool drifts) : track(vehicle::testing::BuildTestTrack(e)) {
    engine::GameObject& root = e.CreateObject("Car");
    root.transform().SetPositionAndRotation(track.startPosition, track.startRotation);
    car = &vehicle::BuildStandardCar(root);
    auto& pilot = root.AddComponent<vehicle::Autopilot>();
    pilot.waypoints = track.waypoints;
    pilot.provokeDrifts = drifts;
  }
  engine::Engine e;
  vehicle::testing::TestTrack track;
  vehicle::VehicleController* car = nullptr;
};

// One frame holding one physics step, with the car lapping under the autopilot.
void BM_CarPhysicsStep(benchmark::State& state) {
  Race race(state.range(0) != 0);
  race.e.RunFor(5, kFrame);  // up to speed
  const int64_t before = race.e.time().physicsStepCount();
  for (auto _ : state) race.e.Step(kFrame);
  state.counters["steps_per_frame"] =
      benchmark::Counter(static_cast<double>(race.e.time().physicsStepCount() - before) /
                         static_cast<double>(state.iterations()));
  state.counters["kmh"] = race.car->speed();
}
BENCHMARK(BM_CarPhysicsStep)->Arg(0)->Arg(1)->ArgName("drifts")->Unit(benchmark::kMicrosecond);

// A 100-second race from the grid, the track built inside the timing.
void BM_AutopilotRace100s(benchmark::State& state) {
  double wall = 0;
  int drifts = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Race race(true);
    bool was = false;
    for (int i = 0; i < 100 / kFrame; ++i) {
      race.e.Step(kFrame);
      if (race.car->isDrifting() && !was) ++drifts;
      was = race.car->isDrifting();
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double races = static_cast<double>(state.iterations());
  state.counters["times_real_time"] = 100.0 * races / wall;
  state.counters["drifts_per_race"] = drifts / races;
}
BENCHMARK(BM_AutopilotRace100s)->Unit(benchmark::kMillisecond);

}  // namespace
