#pragma once
// The audio device on the system's sound output. Each player has a source of its own for its main
// clip; one-shots share a bounded pool of sources, the oldest giving way when it runs out. The
// device's own playback position is what Status reports, so players end when the sound has.
//
// Gains arrive mixed (volume, mixer groups, listener volume, mute), so the device listener's gain
// stays at 1. Positional sounds fade linearly from their min distance to silence at their max
// distance. The device only places mono sound: a stereo clip plays flat whatever its blend.
#include <AL/al.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/audio/clip_buffer_cache.hpp"
#include "backends/audio/efx_filter.hpp"
#include "backends/audio/openal_context.hpp"
#include "backends/audio/openal_voice.hpp"
#include "backends/audio/spatial_mix.hpp"
#include "platform/engine/audio/audio_device.hpp"
#include "platform/engine/time.hpp"

namespace backends {

class OpenAlAudioDevice final : public engine::AudioDevice {
 public:
  static constexpr int kOneShotVoices = 32;

  // Opens `deviceName` (empty: the system's default output); `clock` gives the frame time that
  // motion (Doppler) is measured over. Nullptr, with the reason in `failure`, when it cannot.
  static std::unique_ptr<OpenAlAudioDevice> Open(const engine::Time& clock, const std::string& deviceName,
                                                 std::string& failure);

  const std::string& deviceName() const { return context_->name(); }
  bool filtersAvailable() const { return filter_ != nullptr; }
  // The source of a player's main clip (0 for an unknown player), for reading back what the
  // device was given.
  ALuint mainSource(engine::AudioPlayerId id) const;
  size_t bufferCount() const { return buffers_.size(); }

  // The samples and their 16-bit copy; the first Start uploads it.
  bool NeedsPreparing(const engine::AudioClip& clip) const override { return !buffers_.Holds(clip); }
  void PrepareClip(const std::shared_ptr<const engine::AudioClip>& clip) override { buffers_.Convert(clip); }
  void OpenPlayer(engine::AudioPlayerId id) override;
  void ClosePlayer(engine::AudioPlayerId id) override;
  void Start(engine::AudioPlayerId id, std::shared_ptr<const engine::AudioClip> clip,
             double fromSeconds) override;
  void Stop(engine::AudioPlayerId id) override;
  void SetPaused(engine::AudioPlayerId id, bool paused) override;
  void Seek(engine::AudioPlayerId id, double seconds) override;
  void StartOneShot(engine::AudioPlayerId id, std::shared_ptr<const engine::AudioClip> clip,
                    float volumeScale) override;
  void Present(const engine::AudioListenerMix& listener,
               std::span<const engine::AudioPlayerMix> players) override;
  engine::AudioPlaybackStatus Status(engine::AudioPlayerId id) const override;

 private:
  struct Player {
    std::unique_ptr<OpenAlVoice> main;  // null when the device had no source to spare
    bool paused = false;
    bool held = false;  // by the listener's pause, as of the last frame
    VoiceSettings settings;
    engine::AudioPlayerMix mix;  // the last frame's, for its one-shots
    MotionTracker motion;
    bool running() const { return !paused && !held; }
  };
  struct OneShot {
    std::unique_ptr<OpenAlVoice> voice;
    engine::AudioPlayerId owner = 0;  // 0: free
    uint64_t order = 0;               // when it started, for choosing whom to steal from
    float volumeScale = 1;
  };

  OpenAlAudioDevice(const engine::Time& clock, std::unique_ptr<OpenAlContext> context);
  Player* Find(engine::AudioPlayerId id);
  OneShot* FreeOneShot();
  void ReleaseOneShots(engine::AudioPlayerId owner);
  void ApplyListener(const engine::AudioListenerMix& listener);
  void ApplyPlayer(Player& player, const engine::AudioPlayerMix& mix, const engine::AudioListenerMix& listener);
  void ApplyOneShots();
  void ReportErrors();

  const engine::Time& clock_;
  // Declared first so it closes last, after every source, buffer and filter is gone.
  std::unique_ptr<OpenAlContext> context_;
  ClipBufferCache buffers_;
  std::unique_ptr<EfxFilter> filter_;
  std::unordered_map<engine::AudioPlayerId, Player> players_;
  std::vector<OneShot> oneShots_;
  uint64_t nextOrder_ = 1;
  MotionTracker listenerMotion_;
  engine::Vec3 listenerVelocity_;
  bool reportedNoSource_ = false;
  bool reportedError_ = false;
};

}  // namespace backends
