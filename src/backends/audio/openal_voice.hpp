#pragma once
// One device source and the sound loaded on it. A loaded sound waits until Run first lets it go,
// so nothing starts between frames, before the frame's settings and holds are known.
#include <AL/al.h>

#include <memory>

#include "backends/audio/clip_buffer_cache.hpp"
#include "platform/engine/audio/audio_clip.hpp"
#include "platform/engine/math.hpp"

namespace backends {

// A frame's settings for one source, device space.
struct VoiceSettings {
  float gain = 1;
  float pitch = 1;
  bool relativeToListener = true;
  engine::Vec3 position;
  float referenceDistance = 1;
  float maxDistance = 500;
  bool loop = false;
};

class OpenAlVoice {
 public:
  // Nullptr when the device has no source left.
  static std::unique_ptr<OpenAlVoice> Create();
  OpenAlVoice(const OpenAlVoice&) = delete;
  OpenAlVoice& operator=(const OpenAlVoice&) = delete;
  ~OpenAlVoice();

  ALuint source() const { return source_; }

  // Replaces whatever is loaded; it starts at `seconds` when Run next lets it.
  void Load(std::shared_ptr<const engine::AudioClip> clip, const ClipBuffer& buffer, double seconds);
  void Unload();
  bool loaded() const { return clip_ != nullptr; }
  // Loaded and not yet run to its end (waiting, playing or held).
  bool Sounding() const;
  double Seconds() const;
  void Seek(double seconds);
  // Starts or resumes the sound when `run`, else holds it where it is. A sound that has ended
  // stays ended.
  void Run(bool run);
  void Apply(const VoiceSettings& settings);

 private:
  explicit OpenAlVoice(ALuint source) : source_(source) {}
  ALint State() const;
  ALint FrameAt(double seconds) const;

  ALuint source_;
  std::shared_ptr<const engine::AudioClip> clip_;  // keeps the buffer on the source alive
  ClipBuffer buffer_;
  bool started_ = false;
  ALint waitingFrame_ = 0;  // where it starts, until it has
};

}  // namespace backends
