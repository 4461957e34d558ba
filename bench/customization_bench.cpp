// The modification applier's costs on a catalogue Coupe dressed from the store (spoiler, bumper,
// siren, neon, catalogue wheels, paint, engine level, four decals). Enabling it, all eight managers
// initializing from the store and the capture: target under 50 us (with wheels stored, the
// vehicle package fits four new wheel models each time, measured with and without). The per-step
// cost on a copy with nothing to do: target under 20 ns. The stream's write and read of the twelve
// values: target under 1 us.
#include <benchmark/benchmark.h>

#include "content/content.hpp"
#include "game/customization/KZ_ModApplier.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct DressedCoupe {
  explicit DressedCoupe(bool wheels) {
    content::Register(e);
    engine::Preferences& p = e.preferences();
    p.SetInt("CoupeSelectedSpoiler", 1);
    p.SetInt("CoupeSelectedNeon", 2);
    p.SetInt("CoupeSelectedSiren", 0);
    p.SetInt("CoupeSelectedBumper", 1);
    if (wheels) p.SetInt("CoupeSelectedWheel", 2);
    for (const char* slot : {"CoupeFrontDecal", "CoupeBackDecal", "CoupeLeftDecal", "CoupeRightDecal"})
      p.SetInt(slot, 3);
    p.SetInt("CoupeEngineLevel", 4);
    vehicle::PreferenceHelper::SetColor(p, "CoupeBodyColor", {0.2f, 0.4f, 0.9f, 1});
    auto car = std::dynamic_pointer_cast<const engine::Template>(e.Get<engine::Resources>().Load("Player Cars/Coupe"));
    applier = e.Instantiate(*car, {0, 1, 0}, {}).GetComponent<KZ_ModApplier>();
    e.Step(kFrame);
  }
  engine::Engine e;
  KZ_ModApplier* applier = nullptr;
};

void BM_EnableDressedCar(benchmark::State& state) {
  DressedCoupe coupe(state.range(0) != 0);
  int64_t n = 0;
  for (auto _ : state) {
    coupe.applier->OnEnabled();
    // Replaced wheel models go at the end of a frame.
    if (++n % 64 == 0) {
      state.PauseTiming();
      coupe.e.Step(kFrame);
      state.ResumeTiming();
    }
  }
  state.counters["spoiler"] = coupe.applier->Captured().spoiler;
}
BENCHMARK(BM_EnableDressedCar)->Arg(0)->Arg(1)->ArgName("wheels")->Unit(benchmark::kMicrosecond);

void BM_ApplierPhysicsStep(benchmark::State& state) {
  DressedCoupe coupe(false);
  for (auto _ : state) {
    coupe.applier->OnPhysicsStep();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ApplierPhysicsStep)->Unit(benchmark::kNanosecond);

void BM_StreamWriteAndRead(benchmark::State& state) {
  DressedCoupe coupe(false);
  network::ValueList values;
  const network::MessageInfo info;
  for (auto _ : state) {
    network::Stream out = network::Stream::ForWriting(values);
    coupe.applier->OnSerializeView(out, info);
    network::Stream in = network::Stream::ForReading(values);
    coupe.applier->OnSerializeView(in, info);
    benchmark::DoNotOptimize(values.data());
  }
  state.counters["values"] = static_cast<double>(values.size());
}
BENCHMARK(BM_StreamWriteAndRead)->Unit(benchmark::kNanosecond);

}  // namespace
