// The engine's hot paths: one frame over many components, reaching through handles, raising an
// event, resuming a routine.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/engine.hpp"

namespace {

struct EmptyFrame : engine::Component {
  void OnFrame() override {}
};

// One frame of a scene whose components all have an (empty) frame callback. The frame step is
// shorter than the physics step, so most frames run no physics step, as on a fast screen.
void BM_FrameWithEmptyComponents(benchmark::State& state) {
  engine::Engine e;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) e.CreateObject("object").AddComponent<EmptyFrame>();
  e.Step(1.0f / 240);
  for (auto _ : state) e.Step(1.0f / 240);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithEmptyComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Counter : engine::Component {
  int value = 0;
};

// Reaching through live handles, as cached references are used every frame: the expiry test and the
// empty-handle check that every build makes.
void BM_ReachThroughHandle(benchmark::State& state) {
  engine::Engine e;
  std::vector<engine::Handle<Counter>> handles;
  for (int i = 0; i < state.range(0); ++i) handles.emplace_back(&e.CreateObject("object").AddComponent<Counter>());
  for (auto _ : state) {
    for (const auto& handle : handles) ++handle->value;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReachThroughHandle)->Arg(1000);

struct Listener {
  int calls = 0;
  void OnRaceStarted() { ++calls; }
};

void BM_RaiseEventWithTenSubscribers(benchmark::State& state) {
  engine::Event<> event;
  Listener listeners[10];
  for (auto& l : listeners) event.Subscribe(&l, &Listener::OnRaceStarted);
  for (auto _ : state) event.Raise();
  benchmark::DoNotOptimize(listeners[9].calls);
}
BENCHMARK(BM_RaiseEventWithTenSubscribers);

struct Host : engine::Component {};

// Resuming routines that wait for the next frame: per-item time is one resume plus its share of an
// otherwise empty frame, so it bounds the resume from above.
void BM_ResumeRoutine(benchmark::State& state) {
  engine::Engine e;
  Host& host = e.CreateObject("host").AddComponent<Host>();
  const int routines = static_cast<int>(state.range(0));
  auto loop = []() -> engine::Routine {
    for (;;) co_await engine::NextFrame{};
  };
  for (int i = 0; i < routines; ++i) host.StartRoutine(loop());
  for (auto _ : state) e.Step(1.0f / 240);
  state.SetItemsProcessed(state.iterations() * routines);
}
BENCHMARK(BM_ResumeRoutine)->Arg(1000);

}  // namespace
