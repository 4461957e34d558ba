// Codec cost of one state stream update: encode then decode, the work each side does per update.
#include <benchmark/benchmark.h>

#include "platform/network/protocol/codec.hpp"

namespace {

// A car's state as twelve separate values: position, rotation, velocity and two extras.
net::StateUpdate TwelveValues() {
  net::StateUpdate update{2001, 1, {}};
  for (int i = 0; i < 12; ++i) update.values.emplace_back(static_cast<float>(i) * 0.5f);
  return update;
}

// The same twelve floats packed into one float array value.
net::StateUpdate TwelvePacked() {
  net::StateUpdate update{2001, 1, {}};
  update.values.emplace_back(std::vector<float>(12, 0.5f));
  return update;
}

void RoundTrip(benchmark::State& state, const net::StateUpdate& update) {
  std::vector<uint8_t> bytes;
  for (auto _ : state) {
    if (net::Encode(update, bytes) != net::CodecError::None) state.SkipWithError("encode failed");
    net::DecodeResult decoded = net::Decode(bytes);
    if (!decoded.ok()) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(decoded);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_StateStreamTwelveValues(benchmark::State& state) { RoundTrip(state, TwelveValues()); }
void BM_StateStreamTwelvePacked(benchmark::State& state) { RoundTrip(state, TwelvePacked()); }

BENCHMARK(BM_StateStreamTwelveValues);
BENCHMARK(BM_StateStreamTwelvePacked);

}  // namespace
