#pragma once
// What the audio system hands a sound backend. Each audio player is one voice on the device,
// known by its id; the system sends start, stop, pause, seek and one-shot calls as they happen,
// then once a frame the mixed state of every player, and reads back where playback stands.
// A backend owns playback progress: the system never guesses when a clip has ended.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/engine/audio/audio_clip.hpp"
#include "platform/engine/math.hpp"

namespace engine {

using AudioPlayerId = uint32_t;

struct AudioFilterMix {
  float cutoffFrequency = 5000;  // hertz
  float resonanceQ = 1;
};

// One player's settings for this frame, already mixed down.
struct AudioPlayerMix {
  AudioPlayerId id = 0;
  // volume x output group gain x listener volume (unless ignored); 0 when muted. One-shots are
  // heard at this times their own volume scale.
  float gain = 1;
  float pitch = 1;
  Vec3 position;
  float spatialBlend = 0;  // 0 flat, 1 fully positional
  float minDistance = 1;
  float maxDistance = 500;
  float dopplerLevel = 1;
  bool loop = false;
  // The listener is paused and this player does not ignore it: hold everything where it is.
  bool held = false;
  std::optional<AudioFilterMix> lowPass;
  std::optional<AudioFilterMix> highPass;
};

struct AudioListenerMix {
  bool present = false;  // no enabled listener: positional sounds have no ear to place them by
  Vec3 position;
  Quat rotation;
};

struct AudioPlaybackStatus {
  // The main clip has neither finished nor been stopped (it may be paused or held).
  bool clipPlaying = false;
  double clipTime = 0;  // seconds into the main clip
  int oneShots = 0;     // one-shots still sounding
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Whether starting `clip` would first make something from its samples (the samples themselves,
  // a backend's copy of them) that PrepareClip can make ahead. Never for a device that only keeps
  // time (the null device), which reads no samples.
  virtual bool NeedsPreparing(const AudioClip& clip) const { return !clip.samplesMade(); }
  // Called by the audio module on a worker thread, alongside the device's other calls: makes the
  // clip's samples and whatever else the device would make from them when the clip first plays.
  virtual void PrepareClip(const std::shared_ptr<const AudioClip>& clip) { clip->samples(); }

  virtual void OpenPlayer(AudioPlayerId id) = 0;
  virtual void ClosePlayer(AudioPlayerId id) = 0;
  // Starts the main clip at `fromSeconds`, replacing whatever main clip was playing, unpaused.
  virtual void Start(AudioPlayerId id, std::shared_ptr<const AudioClip> clip, double fromSeconds) = 0;
  // Stops the main clip and every one-shot.
  virtual void Stop(AudioPlayerId id) = 0;
  // A paused player holds its main clip and one-shots, new one-shots included.
  virtual void SetPaused(AudioPlayerId id, bool paused) = 0;
  virtual void Seek(AudioPlayerId id, double seconds) = 0;
  // Plays `clip` once over whatever the player is already playing.
  virtual void StartOneShot(AudioPlayerId id, std::shared_ptr<const AudioClip> clip, float volumeScale) = 0;
  // Once a frame, after the game has moved everything: this frame's listener and players.
  virtual void Present(const AudioListenerMix& listener, std::span<const AudioPlayerMix> players) = 0;
  // Unknown ids read as silent.
  virtual AudioPlaybackStatus Status(AudioPlayerId id) const = 0;
};

}  // namespace engine
