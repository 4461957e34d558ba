#pragma once
// A sound: a name, a length and (when made in code or loaded) its samples.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/asset.hpp"

namespace engine {

class AudioClip final : public Asset {
 public:
  AudioClip(std::string name, float lengthSeconds, int sampleRate = 44100, int channels = 1,
            std::vector<float> samples = {})
      : name_(std::move(name)),
        length_(lengthSeconds < 0 ? 0 : lengthSeconds),
        sampleRate_(sampleRate),
        channels_(channels),
        samples_(std::move(samples)) {}

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Interleaved samples in [-1, 1]; empty for a clip known only by its length.
  const std::vector<float>& samples() const { return samples_; }

 private:
  std::string name_;
  float length_;
  int sampleRate_;
  int channels_;
  std::vector<float> samples_;
};

}  // namespace engine
