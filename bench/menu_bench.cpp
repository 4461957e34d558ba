// The main menu, headless (targets: opening it under 300 ms, one frame under 1 ms):
//
//   BM_OpenMainMenuCold  the first opening of a run, in a fresh engine: loading the menu scene at
//                    build index 1 and its start (the stage, the canvas and its panels, a showroom
//                    copy of every catalogue car spawned and parked), with the first use of the
//                    catalogue, the cars' meshes and their sounds.
//   BM_OpenMainMenu  coming back to the menu: the same load again, the menu it replaces torn down
//                    in the same frames.
//   BM_MenuFrame     one whole engine frame of the open menu with every showroom car spawned: the
//                    manager's labels and stat bars, the orbiting camera, the shown car's physics.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/build_list.hpp"
#include "content/content.hpp"
#include "game/menu/KZ_MainMenuManager.hpp"
#include "platform/engine/engine.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Menu {
  Menu() { content::Register(e); }
  // The load happens at the end of the first frame; the manager starts in the second.
  void Open() {
    e.LoadScene(content::kStartSceneIndex);
    e.Step(kFrame);
    e.Step(kFrame);
  }
  engine::Engine e;
};

void BM_OpenMainMenuCold(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto menu = std::make_unique<Menu>();
    state.ResumeTiming();
    menu->Open();
    benchmark::DoNotOptimize(KZ_MainMenuManager::Instance());
    state.PauseTiming();
    menu.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenMainMenuCold)->Unit(benchmark::kMillisecond);

void BM_OpenMainMenu(benchmark::State& state) {
  Menu menu;
  menu.Open();  // the first load also makes the cars' shared meshes and sounds
  for (auto _ : state) {
    menu.Open();
    benchmark::DoNotOptimize(KZ_MainMenuManager::Instance());
  }
  state.counters["cars"] = static_cast<double>(KZ_MainMenuManager::Instance()->instantiatedPlayerCars.size());
}
BENCHMARK(BM_OpenMainMenu)->Unit(benchmark::kMillisecond);

void BM_MenuFrame(benchmark::State& state) {
  Menu menu;
  menu.Open();
  menu.e.RunFrames(60, kFrame);  // the shown car settles on the floor
  for (auto _ : state) menu.e.Step(kFrame);
  state.counters["cars"] = static_cast<double>(KZ_MainMenuManager::Instance()->instantiatedPlayerCars.size());
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
