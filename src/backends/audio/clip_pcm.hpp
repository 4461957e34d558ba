#pragma once
// A clip's sound as the 16-bit samples the device takes. The clip's length is the truth for timing
// (the null device and the players' time() go by it), so the samples are cut or padded to it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/audio/audio_clip.hpp"
#include "platform/engine/log.hpp"

namespace backends {

// A clip known only by its length plays silence at this rate: time stays exact while a minutes
// long placeholder costs kilobytes, not megabytes.
constexpr int kSilenceSampleRate = 8000;

struct ClipPcm {
  std::vector<int16_t> samples;  // interleaved
  int channels = 1;
  int sampleRate = kSilenceSampleRate;
  int frames() const { return static_cast<int>(samples.size()) / channels; }
};

int16_t ToPcm16(float sample);

// Clips of length 0 have nothing to play and are refused by the caller before this. A clip the
// device cannot take as it is (not mono or stereo, no usable rate) is played as silence of its
// length with an error; one too long to hold in memory gives nullopt with an error.
std::optional<ClipPcm> ClipToPcm(const engine::AudioClip& clip);
// The same, handing what it finds wrong to `report` rather than the log (off the main thread).
using PcmReport = std::function<void(engine::LogLevel, std::string)>;
std::optional<ClipPcm> ClipToPcm(const engine::AudioClip& clip, const PcmReport& report);

}  // namespace backends
