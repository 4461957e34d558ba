// What synthesising the game's sounds costs: each clip alone, and the whole bank. The music is
// written when a piece first plays, the other sounds when they are first loaded.
#include <benchmark/benchmark.h>

#include "content/sounds/sound_bank.hpp"

namespace {

void BM_SynthesiseClip(benchmark::State& state) {
  const content::BankSound& sound = content::BankSounds()[static_cast<size_t>(state.range(0))];
  for (auto _ : state) benchmark::DoNotOptimize(sound.make()->samples().data());
  state.SetLabel(sound.path);
}
BENCHMARK(BM_SynthesiseClip)->DenseRange(0, static_cast<int>(content::BankSounds().size()) - 1)->Unit(benchmark::kMillisecond);

void BM_SynthesiseWholeBank(benchmark::State& state) {
  for (auto _ : state)
    for (const content::BankSound& sound : content::BankSounds())
      benchmark::DoNotOptimize(sound.make()->samples().data());
}
BENCHMARK(BM_SynthesiseWholeBank)->Unit(benchmark::kMillisecond);

}  // namespace
