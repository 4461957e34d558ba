// The free-roam walker's step: the catalogue walker ("Walker") on the free-roam scene's ground,
// walking round in a circle with its footsteps counting, one CharacterControl and one Footsteps
// frame per iteration (the character mover's sweep through the world included). Target under 5 us,
// with no allocation (the allocations counter, per step, must read 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "content/content.hpp"
#include "game/character/CharacterControl.hpp"
#include "game/character/Footsteps.hpp"
#include "game/profile/preference_keys.hpp"
#include "game/scene_indices.hpp"
#include "platform/enterexit/enterexit.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace {

std::atomic<int64_t> allocations{0};

}  // namespace

// Every allocation of the process is counted; the replacements stay out of line so that the
// compiler sees each free meet the malloc it belongs to.
[[gnu::noinline]] void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_WalkerStep(benchmark::State& state) {
  engine::Engine e;
  content::Register(e);
  vehicle::PreferenceHelper::SetBool(e.preferences(), keys::kMultiplayer, false);
  e.LoadScene(scenes::kFreeRoam);
  e.RunFrames(30, kFrame);
  enterexit::EnterExitPlayer* player = enterexit::EnterExitManager::Instance()->activePlayer();
  auto* walker = player->GetComponent<CharacterControl>();
  auto* steps = player->gameObject().GetComponentInChildren<Footsteps>();
  walker->RunAxis = {0, 1};
  walker->LookAxis = {0.05f, 0};  // a wide circle on the open ground south of the car park
  const int64_t before = allocations.load();
  int64_t n = 0;
  for (auto _ : state) {
    walker->OnFrame();
    steps->OnFrame();
    ++n;
  }
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(n > 0 ? n : 1));
  state.counters["grounded"] = player->GetComponent<engine::CharacterController>()->isGrounded() ? 1 : 0;
}
BENCHMARK(BM_WalkerStep)->Unit(benchmark::kMicrosecond);

}  // namespace
