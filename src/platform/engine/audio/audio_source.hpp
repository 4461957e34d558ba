#pragma once
// An audio player on a scene object. It plays one main clip (Play, Stop, Pause, UnPause) and any
// number of one-shots on top (PlayOneShot), each running to its own clip's end. The settings are
// read by the audio system every frame; playback progress comes back from the audio device.
//
// isPlaying() is about the main clip only: true from Play until it ends or is stopped, false while
// paused, and still true while the listener's pause holds it (the clip has not ended, only
// waits). oneShotCount() tells whether one-shots are still sounding.
// Disabling the player stops it; enabling it plays the clip when playOnEnable is set.
#include <memory>

#include "platform/engine/audio/audio_clip.hpp"
#include "platform/engine/audio/audio_device.hpp"
#include "platform/engine/audio/audio_mixer.hpp"
#include "platform/engine/object.hpp"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  float volume = 1;  // 0 to 1
  float pitch = 1;   // playback speed; 2 plays a clip in half its length
  bool loop = false;
  bool playOnEnable = true;
  // Positional sounds are at full volume up to minDistance and fade out towards maxDistance.
  float minDistance = 1;
  float maxDistance = 500;
  float spatialBlend = 0;  // 0 flat, 1 fully positional
  float dopplerLevel = 1;
  std::shared_ptr<const AudioMixerGroup> outputMixerGroup;  // null: straight to the output
  bool mute = false;
  bool ignoreListenerPause = false;   // keeps playing while the listener is paused (menu sounds)
  bool ignoreListenerVolume = false;

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // A new clip stops the player if its main clip is playing.
  void setClip(std::shared_ptr<const AudioClip> clip);
  // Seconds into the main clip. Set while stopped, it is where the next Play starts.
  float time() const { return static_cast<float>(time_); }
  void setTime(float seconds);

  bool isPlaying() const { return playing_ && !paused_; }
  int oneShotCount() const { return oneShots_; }

  // Starts the main clip from the beginning (or from a time set while stopped); restarts it when
  // already playing. A clip of length 0 is over at once.
  void Play();
  // Stops the main clip and every one-shot.
  void Stop();
  // Holds the main clip and one-shots where they are, until UnPause or Play.
  void Pause();
  void UnPause();
  // Plays `clip` once at volume x volumeScale, over whatever is playing; it does not touch
  // clip() or isPlaying().
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  friend class AudioSystem;
  // The device of the audio system this player is open on, or nullptr before it is created.
  AudioDevice* device() const;
  bool CanPlay(const char* what) const;
  void Sync(const AudioPlaybackStatus& status);

  std::shared_ptr<const AudioClip> clip_;
  AudioPlayerId id_ = 0;  // 0 until the audio system has opened it
  double time_ = 0;
  bool playing_ = false;  // the main clip has started and neither ended nor been stopped
  bool paused_ = false;
  int oneShots_ = 0;
};

}  // namespace engine
