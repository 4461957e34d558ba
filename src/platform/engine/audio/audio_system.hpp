#pragma once
// The audio module: knows every audio player and listener, holds the listener's global volume and
// pause, and at the end of each frame mixes each player's settings down and presents them to the
// device, then reads back where each player's playback stands.
//
// It uses the null device until a backend is set. Set the backend with SetDevice rather than by
// installing another AudioSystem: players are opened on the module that exists when they are made.
#include <memory>
#include <vector>

#include "platform/engine/audio/audio_device.hpp"
#include "platform/engine/module.hpp"

namespace engine {

class AudioListener;
class AudioSource;
class Engine;

class AudioSystem final : public Module {
 public:
  explicit AudioSystem(Engine& engine);

  AudioDevice& device() { return *device_; }
  // Moves every player over to `device`; main clips carry on from where they are, one-shots
  // already sounding are dropped. A null device is refused with an error.
  void SetDevice(std::unique_ptr<AudioDevice> device);

  float listenerVolume() const { return listenerVolume_; }
  void setListenerVolume(float volume);
  // While paused, players hold where they are unless they ignore the listener's pause.
  bool listenerPaused() const { return listenerPaused_; }
  void setListenerPaused(bool paused) { listenerPaused_ = paused; }

  // The mix the device is given for `player` this frame.
  AudioPlayerMix Mix(const AudioSource& player) const;

  void Present() override;

 private:
  friend class AudioSource;
  friend class AudioListener;
  void AddPlayer(AudioSource& player);
  void RemovePlayer(AudioSource& player);
  void AddListener(AudioListener& listener) { listeners_.push_back(&listener); }
  void RemoveListener(AudioListener& listener);

  std::unique_ptr<AudioDevice> device_;
  std::vector<AudioSource*> players_;
  std::vector<AudioListener*> listeners_;
  std::vector<AudioPlayerMix> mixes_;  // reused every frame
  AudioPlayerId nextId_ = 1;
  float listenerVolume_ = 1;
  bool listenerPaused_ = false;
};

}  // namespace engine
