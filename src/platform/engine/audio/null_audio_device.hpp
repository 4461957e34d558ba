#pragma once
// The device used when no sound backend is installed (tests, headless runs): it plays nothing but
// keeps time exactly as a real one would, so players start, finish and loop on schedule.
#include <unordered_map>
#include <vector>

#include "platform/engine/audio/audio_device.hpp"
#include "platform/engine/time.hpp"

namespace engine {

class NullAudioDevice : public AudioDevice {
 public:
  explicit NullAudioDevice(const Time& clock) : clock_(clock) {}

  bool NeedsPreparing(const AudioClip&) const override { return false; }

  void OpenPlayer(AudioPlayerId id) override;
  void ClosePlayer(AudioPlayerId id) override;
  void Start(AudioPlayerId id, std::shared_ptr<const AudioClip> clip, double fromSeconds) override;
  void Stop(AudioPlayerId id) override;
  void SetPaused(AudioPlayerId id, bool paused) override;
  void Seek(AudioPlayerId id, double seconds) override;
  void StartOneShot(AudioPlayerId id, std::shared_ptr<const AudioClip> clip, float volumeScale) override;
  void Present(const AudioListenerMix& listener, std::span<const AudioPlayerMix> players) override;
  AudioPlaybackStatus Status(AudioPlayerId id) const override;

 private:
  struct Sound {
    double length = 0;
    double position = 0;
    int64_t startFrame = 0;  // the frame it was started in: it is first heard in the next one
  };
  struct Voice {
    bool hasClip = false;
    Sound clip;
    std::vector<Sound> oneShots;
    bool paused = false;
  };

  Sound Begin(const AudioClip& clip, double fromSeconds) const;

  const Time& clock_;
  std::unordered_map<AudioPlayerId, Voice> voices_;
};

}  // namespace engine
