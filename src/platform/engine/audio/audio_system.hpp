#pragma once
// The audio module: knows every audio player and listener, holds the listener's global volume and
// pause, and at the end of each frame mixes each player's settings down and presents them to the
// device, then reads back where each player's playback stands.
//
// It uses the null device until a backend is set. Set the backend with SetDevice rather than by
// installing another AudioSystem: players are opened on the module that exists when they are made.
#include <future>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/audio/audio_device.hpp"
#include "platform/engine/audio/audio_mixer.hpp"
#include "platform/engine/module.hpp"
#include "platform/engine/routine.hpp"

namespace engine {

class AudioListener;
class AudioSource;
class Engine;

class AudioSystem final : public Module {
 public:
  explicit AudioSystem(Engine& engine);
  // Waits for the clips still being prepared.
  ~AudioSystem() override;

  AudioDevice& device() { return *device_; }
  // Moves every player over to `device`, once the clips being prepared on the old one are ready;
  // main clips carry on from where they are, one-shots already sounding are dropped. A null device
  // is refused with an error.
  void SetDevice(std::unique_ptr<AudioDevice> device);

  float listenerVolume() const { return listenerVolume_; }
  void setListenerVolume(float volume);
  // While paused, players hold where they are unless they ignore the listener's pause.
  bool listenerPaused() const { return listenerPaused_; }
  void setListenerPaused(bool paused) { listenerPaused_ = paused; }

  // Gets `clip` ready to start without holding up a frame: what the device would make from it when
  // it first plays (its samples, for a piece of music; the backend's copy of them) is made on a
  // worker thread, once however often it is asked for. Done at once when there is nothing to make,
  // as always on the null device, so headless runs go frame for frame as before. A routine awaits
  // it, then plays the clip.
  std::shared_ptr<AsyncOperation> Prepare(std::shared_ptr<const AudioClip> clip);

  // The game's mixer, whose groups game code reaches by name; none until one is set.
  void setMixer(std::shared_ptr<const AudioMixer> mixer) { mixer_ = std::move(mixer); }
  const std::shared_ptr<const AudioMixer>& mixer() const { return mixer_; }
  // The mixer's group `name`; null (straight to the output) without a mixer or such a group.
  std::shared_ptr<const AudioMixerGroup> FindGroup(std::string_view name) const;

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
  // Lets go of the preparations that have finished (every one when `wait`, once it has).
  void SweepPreparations(bool wait);

  struct Preparation {
    std::shared_ptr<const AudioClip> clip;
    std::shared_future<void> work;
  };

  std::unique_ptr<AudioDevice> device_;
  std::shared_ptr<const AudioMixer> mixer_;
  std::vector<Preparation> preparing_;  // until their work is over, checked once a frame
  std::vector<AudioSource*> players_;
  std::vector<AudioListener*> listeners_;
  std::vector<AudioPlayerMix> mixes_;  // reused every frame
  AudioPlayerId nextId_ = 1;
  float listenerVolume_ = 1;
  bool listenerPaused_ = false;
};

}  // namespace engine
