/*
 * Keeps one device buffer per clip, keyed by the clip's address, with a weak pointer beside it to
 * tell whether the clip at that address is still the same one. Convert may prepare samples ahead
 * on a worker; Get then takes that copy, or converts on the spot, and uploads it. Only converted_
 * is guarded by the lock, so the calls that touch entries_ (Get, Holds, Sweep) must stay on one
 * thread.
 */
#include "backends/audio/clip_buffer_cache.hpp"

#include <string>

#include "backends/audio/al_error.hpp"
#include "backends/audio/clip_pcm.hpp"
#include "platform/engine/log.hpp"

namespace backends {
namespace {

void DeleteBuffer(ALuint name) { alDeleteBuffers(1, &name); }

}  // namespace

// Deleting buffers needs a live context, so the owner must destroy the cache before closing it.
ClipBufferCache::~ClipBufferCache() {
  for (const auto& [clip, entry] : entries_) DeleteBuffer(entry.buffer.name);
}

std::optional<ClipBuffer> ClipBufferCache::Get(const std::shared_ptr<const engine::AudioClip>& clip) {
  auto it = entries_.find(clip.get());
  if (it != entries_.end()) {
    if (it->second.clip.lock() == clip) return it->second.buffer;
    // A new clip where a released one used to live.
    DeleteBuffer(it->second.buffer.name);
    entries_.erase(it);
  }
  std::optional<Converted> ahead = TakeConverted(clip);
  // A copy that was made ahead but came out as nullopt is taken as the answer; the clip is not
  // converted a second time.
  const std::optional<ClipPcm> pcm = ahead ? std::move(ahead->pcm) : ClipToPcm(*clip);
  if (!pcm) return std::nullopt;

  // AL holds an error until it is read, so this clears an older one that the checks below would
  // otherwise blame on this clip.
  alGetError();
  ClipBuffer buffer{0, pcm->sampleRate, pcm->frames()};
  alGenBuffers(1, &buffer.name);
  if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
    engine::Log().Error("Audio clip '" + clip->name() + "': the sound device gave no buffer (" +
                        AlErrorText(error) + ")");
    return std::nullopt;
  }
  alBufferData(buffer.name, pcm->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm->samples.data(),
               static_cast<ALsizei>(pcm->samples.size() * sizeof(int16_t)), pcm->sampleRate);
  if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
    DeleteBuffer(buffer.name);
    engine::Log().Error("Audio clip '" + clip->name() + "' could not be loaded on the sound device (" +
                        AlErrorText(error) + ")");
    return std::nullopt;
  }
  // Reached only on success: a clip that failed has no entry, so its next Get tries, and logs,
  // again.
  entries_[clip.get()] = {clip, buffer};
  return buffer;
}

void ClipBufferCache::Convert(const std::shared_ptr<const engine::AudioClip>& clip) {
  Converted converted{clip, {}, {}};
  converted.pcm = ClipToPcm(*clip, [&](engine::LogLevel level, std::string text) {
    converted.problems.emplace_back(level, std::move(text));
  });
  // The slow conversion is already done here, so the lock is held only for the store.
  const std::lock_guard<std::mutex> hold(convertedLock_);
  converted_[clip.get()] = std::move(converted);
}

bool ClipBufferCache::Holds(const engine::AudioClip& clip) const {
  const auto held = [&clip](const auto& entries) {
    auto it = entries.find(&clip);
    return it != entries.end() && it->second.clip.lock().get() == &clip;
  };
  if (held(entries_)) return true;
  const std::lock_guard<std::mutex> hold(convertedLock_);
  return held(converted_);
}

std::optional<ClipBufferCache::Converted> ClipBufferCache::TakeConverted(
    const std::shared_ptr<const engine::AudioClip>& clip) {
  std::optional<Converted> taken;
  {
    const std::lock_guard<std::mutex> hold(convertedLock_);
    auto it = converted_.find(clip.get());
    if (it == converted_.end()) return std::nullopt;
    // A copy made for a released clip that lived at the same address is not this clip's.
    if (it->second.clip.lock() == clip) taken = std::move(it->second);
    // Erased whether it matched or not: a matching copy is used once, and a stale one would only
    // take up memory.
    converted_.erase(it);
  }
  // Logged after the lock is released, so workers storing copies do not wait for the log.
  if (taken)
    for (const auto& [level, text] : taken->problems) engine::Log().Write(level, text);
  return taken;
}

void ClipBufferCache::Sweep() {
  {
    const std::lock_guard<std::mutex> hold(convertedLock_);
    std::erase_if(converted_, [](const auto& item) { return item.second.clip.expired(); });
  }
  std::erase_if(entries_, [](const auto& item) {
    if (!item.second.clip.expired()) return false;
    DeleteBuffer(item.second.buffer.name);
    return true;
  });
}

}  // namespace backends
