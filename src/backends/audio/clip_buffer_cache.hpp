#pragma once
// The device's copy of each clip's sound, made the first time the clip plays and kept while anyone
// (a player, a voice, the resources) still holds the clip.
#include <AL/al.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backends/audio/clip_pcm.hpp"
#include "platform/engine/audio/audio_clip.hpp"

namespace backends {

struct ClipBuffer {
  ALuint name = 0;
  int sampleRate = 0;
  int frames = 0;
};

class ClipBufferCache {
 public:
  ClipBufferCache() = default;
  ClipBufferCache(const ClipBufferCache&) = delete;
  ClipBufferCache& operator=(const ClipBufferCache&) = delete;
  ~ClipBufferCache();

  // nullopt, with an error, when the clip cannot be made into a buffer.
  std::optional<ClipBuffer> Get(const std::shared_ptr<const engine::AudioClip>& clip);
  // Makes the clip's samples and their 16-bit copy ahead, on a worker thread, for the clip's first
  // Get to take, so that only the upload is left for the frame it first plays. What the copy found
  // wrong is logged by that Get, on the main thread.
  void Convert(const std::shared_ptr<const engine::AudioClip>& clip);
  // A buffer or a converted copy is there for the clip.
  bool Holds(const engine::AudioClip& clip) const;
  // Frees the buffers of clips nobody holds any more. Voices hold their clip while a buffer is on
  // their source, so a freed buffer is never in use.
  void Sweep();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const engine::AudioClip> clip;
    ClipBuffer buffer;
  };

  struct Converted {
    std::weak_ptr<const engine::AudioClip> clip;
    std::optional<ClipPcm> pcm;
    std::vector<std::pair<engine::LogLevel, std::string>> problems;
  };
  // The clip's converted copy if Convert made one, and what it found wrong, logged now.
  std::optional<Converted> TakeConverted(const std::shared_ptr<const engine::AudioClip>& clip);

  std::unordered_map<const engine::AudioClip*, Entry> entries_;
  mutable std::mutex convertedLock_;  // Convert runs on workers
  std::unordered_map<const engine::AudioClip*, Converted> converted_;
};

}  // namespace backends
