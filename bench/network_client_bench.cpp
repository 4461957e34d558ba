// One state stream update of a car's twelve modification values (the applier's order: four int32,
// three floats, five int32) through the client's Stream API: the owner writes them and the codec
// encodes the update; the receiver decodes it and reads them back. Goal: under 1 µs for the lot.
#include <benchmark/benchmark.h>

#include "platform/network/network.hpp"
#include "platform/network/protocol/codec.hpp"

namespace {

struct Modifications {
  int32_t spoiler = 2, bumper = 1, neon = -1, siren = 3;
  float red = 0.8f, green = 0.1f, blue = 0.25f;
  int32_t wheel = 4, decalFront = 0, decalBack = -1, decalLeft = 7, decalRight = 7;

  void Serialize(network::Stream& stream) {
    stream.Serialize(spoiler);
    stream.Serialize(bumper);
    stream.Serialize(neon);
    stream.Serialize(siren);
    stream.Serialize(red);
    stream.Serialize(green);
    stream.Serialize(blue);
    stream.Serialize(wheel);
    stream.Serialize(decalFront);
    stream.Serialize(decalBack);
    stream.Serialize(decalLeft);
    stream.Serialize(decalRight);
  }
};

void BM_TwelveValueStreamWriteAndRead(benchmark::State& state) {
  Modifications sent, received;
  network::ValueList values;
  for (auto _ : state) {
    network::Stream writer = network::Stream::ForWriting(values);
    sent.Serialize(writer);
    network::Stream reader = network::Stream::ForReading(values);
    received.Serialize(reader);
    benchmark::DoNotOptimize(received);
  }
}
BENCHMARK(BM_TwelveValueStreamWriteAndRead);

void BM_TwelveValueStreamThroughTheCodec(benchmark::State& state) {
  Modifications sent, received;
  net::StateUpdate update{2001, 0, {}};
  std::vector<uint8_t> bytes;
  for (auto _ : state) {
    network::Stream writer = network::Stream::ForWriting(update.values);
    sent.Serialize(writer);
    ++update.sequence;
    if (net::Encode(update, bytes) != net::CodecError::None) state.SkipWithError("encode failed");
    net::DecodeResult decoded = net::Decode(bytes);
    if (!decoded.ok()) state.SkipWithError("decode failed");
    network::Stream reader = network::Stream::ForReading(std::get<net::StateUpdate>(*decoded.message).values);
    received.Serialize(reader);
    benchmark::DoNotOptimize(received);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_TwelveValueStreamThroughTheCodec);

}  // namespace
