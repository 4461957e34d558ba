/*
 * Steers the sound library into recording to a file, then reads that file back so a test can
 * measure how loud it was. UseWaveDriver writes a configuration and sets the environment variables
 * that point to it. ReadWaveFile walks the chunks of the finished recording, taking the layout
 * from the format chunk and averaging the channels of each frame into mono. Rms then measures a
 * span of that result.
 */
#include "backends/audio/wave_file_support.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace backends_test {
namespace {

constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

// Copies the bytes because a chunk may start at an address not aligned for the type. The caller
// must have checked that they lie inside the buffer.
uint32_t U32(const std::vector<char>& b, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
uint16_t U16(const std::vector<char>& b, size_t at) {
  uint16_t v = 0;
  std::memcpy(&v, b.data() + at, 2);
  return v;
}

}  // namespace

std::filesystem::path UseWaveDriver(const std::filesystem::path& dir) {
  const std::filesystem::path out = dir / "recorded.wav", conf = dir / "alsoft.conf";
  // The temporary stream closes at the end of this statement, so the configuration is complete on
  // disk before the variables name it.
  std::ofstream(conf) << "[general]\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n"
                      << "[wave]\nfile = " << out.string() << "\n";
  setenv("ALSOFT_DRIVERS", "wave", 1);
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  return out;
}

double WaveSound::Rms(double fromSeconds, double toSeconds) const {
  // Clamps before the cast, since converting a negative or too large double to size_t is
  // undefined. Times outside the sound become its first or last edge.
  const auto frame = [&](double s) {
    return static_cast<size_t>(std::clamp(s * sampleRate, 0.0, static_cast<double>(mono.size())));
  };
  const size_t from = frame(fromSeconds), to = frame(toSeconds);
  if (to <= from) return 0;
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(mono[i]) * mono[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

std::optional<WaveSound> ReadWaveFile(const std::filesystem::path& file, std::string& problem) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problem = "no file at " + file.string();
    return std::nullopt;
  }
  const std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    problem = file.string() + " is not a wave file";
    return std::nullopt;
  }
  uint16_t format = 0, channels = 0, bits = 0;
  WaveSound sound;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id(b.data() + at, 4);
    const size_t size = U32(b, at + 4), body = at + 8;
    if (id == "fmt " && body + 16 <= b.size()) {
      format = U16(b, body);
      channels = U16(b, body + 2);
      sound.sampleRate = static_cast<int>(U32(b, body + 4));
      bits = U16(b, body + 14);
      // An extensible header keeps the real format code in the first two bytes of its sub-format
      // field, 24 bytes into the chunk.
      if (format == kExtensible && body + 26 <= b.size()) format = U16(b, body + 24);
    } else if (id == "data") {
      // A size of zero or one that runs past the buffer marks an unfinished header, so the data is
      // taken to reach the end of the file.
      const size_t end = size == 0 || body + size > b.size() ? b.size() : body + size;
      const size_t width = bits / 8u, frameBytes = width * channels;
      // Also catches data that comes before any format chunk, as the fields are then still zero.
      // Past this check frameBytes can't be 0, so the loop below always advances.
      if (channels == 0 || !((format == kPcm && bits == 16) || (format == kFloat && bits == 32))) {
        problem = file.string() + ": a sample format this reader does not know";
        return std::nullopt;
      }
      // A partial frame at the end is dropped.
      for (size_t f = body; f + frameBytes <= end; f += frameBytes) {
        float sum = 0;
        for (size_t c = 0; c < channels; ++c) {
          const size_t s = f + c * width;
          if (format == kPcm) {
            sum += static_cast<float>(static_cast<int16_t>(U16(b, s))) / 32768.0f;
          } else {
            float v = 0;
            std::memcpy(&v, b.data() + s, 4);
            sum += v;
          }
        }
        sound.mono.push_back(sum / static_cast<float>(channels));
      }
      return sound;
    }
    // Chunks are padded to an even length: a body of 5 bytes is followed by one pad byte.
    at = body + size + (size & 1);
  }
  problem = file.string() + " has no sound data";
  return std::nullopt;
}

}  // namespace backends_test
