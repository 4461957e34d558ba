#pragma once
// A sound: a name, a length and (when made in code or loaded) its samples. A clip made in code can
// be given the recipe for its samples instead, so that they are made the first time anything plays
// it rather than when it is loaded: a process pays for no music it never plays.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/asset.hpp"

namespace engine {

class AudioClip final : public Asset {
 public:
  using MakeSamples = std::function<std::vector<float>()>;

  AudioClip(std::string name, float lengthSeconds, int sampleRate = 44100, int channels = 1,
            std::vector<float> samples = {})
      : name_(std::move(name)),
        length_(lengthSeconds < 0 ? 0 : lengthSeconds),
        sampleRate_(sampleRate),
        channels_(channels),
        samples_(std::move(samples)) {}
  // `make` runs once, on the first call of samples(); `lengthSeconds` must be what it makes.
  AudioClip(std::string name, float lengthSeconds, int sampleRate, int channels, MakeSamples make)
      : AudioClip(std::move(name), lengthSeconds, sampleRate, channels) {
    make_ = std::move(make);
  }

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Interleaved samples in [-1, 1]; empty for a clip known only by its length.
  const std::vector<float>& samples() const {
    if (make_)
      std::call_once(once_, [this] {
        samples_ = make_();
        made_ = true;
      });
    return samples_;
  }
  // False for a clip whose samples still wait to be made.
  bool samplesMade() const { return !make_ || made_; }

 private:

  std::string name_;
  float length_;
  int sampleRate_;
  int channels_;
  MakeSamples make_;
  mutable std::once_flag once_;
  mutable std::atomic<bool> made_ = false;
  mutable std::vector<float> samples_;
};

}  // namespace engine
