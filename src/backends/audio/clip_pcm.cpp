/*
 * Turns a clip's float samples into interleaved 16-bit ones lasting as long as the clip's stated
 * length. The buffer is first sized from that length and filled with silence, then overwritten
 * with as many samples as the clip has. A clip with unusable channels or rate skips the second
 * step and keeps the mono silence defaults of ClipPcm.
 */
#include "backends/audio/clip_pcm.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "platform/engine/log.hpp"

namespace backends {
namespace {

std::string Quoted(const engine::AudioClip& clip) { return "Audio clip '" + clip.name() + "'"; }

// Keeps three decimals by cutting, not rounding: 2.5 becomes "2.500000" and then "2.500 s".
std::string Seconds(double s) {
  std::string text = std::to_string(s);
  return text.substr(0, text.find('.') + 4) + " s";
}

}  // namespace

// NaN is caught first because clamping lets it through. Scaling by 32767 on both sides keeps the
// range symmetric: -1 gives -32767 and 0.5 gives 16384.
int16_t ToPcm16(float sample) {
  if (std::isnan(sample)) return 0;
  return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

std::optional<ClipPcm> ClipToPcm(const engine::AudioClip& clip) {
  return ClipToPcm(clip, [](engine::LogLevel level, const std::string& text) { engine::Log().Write(level, text); });
}

std::optional<ClipPcm> ClipToPcm(const engine::AudioClip& clip, const PcmReport& report) {
  using engine::LogLevel;
  ClipPcm pcm;
  const bool hasSamples = !clip.samples().empty();
  bool usable = hasSamples;
  if (hasSamples && clip.channels() != 1 && clip.channels() != 2) {
    report(LogLevel::Error, Quoted(clip) + " has " + std::to_string(clip.channels()) +
                                " channels; only mono and stereo play, so it is silent");
    usable = false;
  } else if (hasSamples && clip.sampleRate() <= 0) {
    report(LogLevel::Error, Quoted(clip) + " has a sample rate of " + std::to_string(clip.sampleRate()) +
                                " Hz, so it is silent");
    usable = false;
  }
  if (usable) {
    pcm.channels = clip.channels();
    pcm.sampleRate = clip.sampleRate();
  }
  // At least one frame, so a very short clip still gives a buffer that is not empty.
  const double frames = std::max(1.0, std::round(static_cast<double>(clip.length()) * pcm.sampleRate));
  // Checked in floating point before anything is allocated, since the byte count is later passed
  // to the device as an int.
  if (frames * pcm.channels * sizeof(int16_t) > INT_MAX) {
    report(LogLevel::Error, Quoted(clip) + " is too long (" + Seconds(clip.length()) + ") to play");
    return std::nullopt;
  }
  pcm.samples.assign(static_cast<size_t>(frames) * pcm.channels, 0);
  if (!usable) return pcm;

  // Whole frames only; a stray sample at the end of a stereo clip is dropped.
  const size_t given = clip.samples().size() / pcm.channels;
  if (std::fabs(static_cast<double>(given) - frames) > 1) {
    report(LogLevel::Warning, Quoted(clip) + ": its samples last " +
                                  Seconds(static_cast<double>(given) / pcm.sampleRate) + " but the clip is " +
                                  Seconds(clip.length()) + " long; it plays for its length");
  }
  // Samples past the clip's length are cut; when there are too few, the rest stays at the zeros
  // assigned above.
  const size_t copied = std::min(pcm.samples.size(), given * pcm.channels);
  std::transform(clip.samples().begin(), clip.samples().begin() + static_cast<std::ptrdiff_t>(copied),
                 pcm.samples.begin(), ToPcm16);
  return pcm;
}

}  // namespace backends
