#pragma once
// Reads what the sound library's wave-file driver wrote: 16-bit or float PCM, any channel count,
// mixed down to mono. A file cut short (its header's sizes never patched) is read to its end.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace backends_test {

struct WaveSound {
  int sampleRate = 0;
  std::vector<float> mono;

  // Root mean square over [fromSeconds, toSeconds), clipped to the sound; 0 for an empty span.
  double Rms(double fromSeconds, double toSeconds) const;
};

// Points the sound library at its wave-file driver, writing into `dir`, for this process, and
// returns the file it will write. The driver is chosen when the library first starts, so this must
// come before anything in the process opens a device.
std::filesystem::path UseWaveDriver(const std::filesystem::path& dir);

// Nullopt, with the reason in `problem`, when the file is missing or not a wave file it can read.
std::optional<WaveSound> ReadWaveFile(const std::filesystem::path& file, std::string& problem);

}  // namespace backends_test
