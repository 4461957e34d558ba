#pragma once
// The device's copy of each clip's sound, made the first time the clip plays and kept while anyone
// (a player, a voice, the resources) still holds the clip.
#include <AL/al.h>

#include <memory>
#include <optional>
#include <unordered_map>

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
  // Frees the buffers of clips nobody holds any more. Voices hold their clip while a buffer is on
  // their source, so a freed buffer is never in use.
  void Sweep();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const engine::AudioClip> clip;
    ClipBuffer buffer;
  };

  std::unordered_map<const engine::AudioClip*, Entry> entries_;
};

}  // namespace backends
