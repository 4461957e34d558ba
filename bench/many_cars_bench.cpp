// How the game's speed holds up as cars are added: the headless Harbour race of the one-car figure
// (`sideways --headless --race 11 --autopilot --seconds 100`), offline, with more cars on the grid.
//
//   BM_HarbourRace100s/cars:N  100 s of game time from loading Harbour, the player's car and N - 1
//                  more copies of the catalogue's first car, every one a whole car (its scorer,
//                  sounds and wheels) driven and drifted by the autopilot, each on a spawn point
//                  of its own (a row further back once the grid's points are taken);
//   BM_HarbourRace100sRivals/rivals:N  the same race as the game runs it with N rivals
//                  (`--rivals N`): the player's car on the autopilot and the race's own rivals,
//                  ranked with it in the rows.
// times_real_time is game time over wall time; the process's figure also counts its start and its
// report.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

#include "content/content.hpp"
#include "content/tracks/track_catalogue.hpp"
#include "content/tracks/track_route.hpp"
#include "game/profile/KZ_PlayerCars.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "platform/engine/engine.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kRaceSeconds = 100;
// How far behind a spawn point its second-row car stands: clear of the row in front.
constexpr float kSecondRowBack = 18;  // m

// Puts the cars after the player's on the grid, the autopilot at the wheel.
void AddCars(KZ_GameplayManager& manager, int cars) {
  const auto catalogue = KZ_PlayerCars::Instance();
  const engine::Template& car = *catalogue->playerCars.front().car;
  const size_t points = manager.spawnPoints.size();
  for (int i = 1; i < cars; ++i) {
    const engine::Transform& point = manager.spawnPoints[static_cast<size_t>(i) % points]->transform();
    const float back = static_cast<float>(static_cast<size_t>(i) / points) * kSecondRowBack;
    const engine::Vec3 at = point.position() + point.rotation() * engine::Vec3{0, 0, -back};
    vehicle::VehicleController* spawned = vehicle::SpawnVehicle(car, at, point.rotation(), false, true, true);
    vehicle::DriveWithAutopilot(*spawned, true);
  }
}

// Runs the offline Harbour race for 100 s of game time, `prepare` called once the track is loaded;
// false (with the benchmark's error set) when the race could not be set up.
bool TimeHarbourRace(benchmark::State& state, size_t cars, const std::function<void(KZ_GameplayManager&)>& prepare) {
  double wall = 0, game = 0;
  size_t driven = 0;
  for (auto _ : state) {
    engine::Engine e;
    content::Register(e);
    vehicle::PreferenceHelper::SetBool(e.preferences(), "Multiplayer", false);
    const content::AutopilotOnSpawn autopilot;
    const auto start = std::chrono::steady_clock::now();
    e.LoadScene(content::kHarbourSceneIndex);
    e.Step(kFrame);
    KZ_GameplayManager* manager = KZ_GameplayManager::Instance();
    if (!manager || manager->spawnPoints.empty()) {
      state.SkipWithError("Harbour has no gameplay manager with spawn points");
      return false;
    }
    prepare(*manager);
    while (e.time().time() < kRaceSeconds) e.Step(kFrame);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    game += e.time().time();
    driven = e.FindAll<vehicle::Autopilot>().size();
  }
  if (driven != cars) {
    state.SkipWithError("not every car was on the autopilot");
    return false;
  }
  state.counters["times_real_time"] = game / wall;
  state.counters["cars"] = static_cast<double>(driven);
  return true;
}

void BM_HarbourRace100s(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  TimeHarbourRace(state, static_cast<size_t>(cars), [cars](KZ_GameplayManager& manager) { AddCars(manager, cars); });
}
BENCHMARK(BM_HarbourRace100s)->ArgName("cars")->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HarbourRace100sRivals(benchmark::State& state) {
  const int rivals = static_cast<int>(state.range(0));
  KZ_GameplayManager::rivalsThisRun = rivals;
  TimeHarbourRace(state, static_cast<size_t>(rivals) + 1, [](KZ_GameplayManager&) {});
  KZ_GameplayManager::rivalsThisRun.reset();
}
BENCHMARK(BM_HarbourRace100sRivals)->ArgName("rivals")->Arg(3)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
