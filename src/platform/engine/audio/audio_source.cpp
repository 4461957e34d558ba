/*
 * Forwards each play, pause, stop and seek to the audio system's current device under this
 * player's id, and keeps a local copy of the playback state for the getters. That copy is
 * refreshed by Sync, right after a start and again when the audio system presents a frame.
 * OnCreated must run first, since without an id no call reaches a device.
 */
#include "platform/engine/audio/audio_source.hpp"

#include <algorithm>
#include <string>

#include "platform/engine/audio/audio_system.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/runtime.hpp"

namespace engine {

// Looked up on each call rather than cached, because SetDevice can replace the device during a
// player's life.
AudioDevice* AudioSource::device() const {
  if (id_ == 0) return nullptr;
  auto* system = engine().Find<AudioSystem>();
  return system ? &system->device() : nullptr;
}

bool AudioSource::CanPlay(const char* what) const {
  if (!isActiveAndEnabled() || !device()) {
    Log().Warning(std::string(what) + " ignored: the audio player on " + objectName() + " is disabled");
    return false;
  }
  return true;
}

void AudioSource::Sync(const AudioPlaybackStatus& status) {
  if (status.clipPlaying) {
    time_ = status.clipTime;
  } else if (playing_) {
    // Only a clip that was playing is rewound; a time set while stopped survives the per-frame
    // Sync and is still there for the next Play.
    time_ = 0;  // ran to its end
  }
  playing_ = status.clipPlaying;
  oneShots_ = status.oneShots;
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == clip_) return;
  if (playing_) Stop();
  clip_ = std::move(clip);
}

void AudioSource::setTime(float seconds) {
  // With a 3 second clip, 5 becomes 3 and -1 becomes 0; with no clip the time is 0.
  time_ = std::clamp(static_cast<double>(seconds), 0.0, clip_ ? static_cast<double>(clip_->length()) : 0.0);
  if (AudioDevice* d = device(); d && playing_) d->Seek(id_, time_);
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  if (!clip_) {
    Log().Warning("Play ignored: the audio player on " + objectName() + " has no clip");
    return;
  }
  AudioDevice& d = *device();
  // A paused clip still has playing_ set, so Play restarts it from 0 instead of resuming it.
  d.Start(id_, clip_, playing_ ? 0.0 : time_);
  paused_ = false;
  // Reads the status back at once, so a clip that is over as soon as it starts doesn't show as
  // playing until the next frame.
  Sync(d.Status(id_));
}

void AudioSource::Stop() {
  if (AudioDevice* d = device()) d->Stop(id_);
  playing_ = paused_ = false;
  time_ = 0;
  oneShots_ = 0;
}

void AudioSource::Pause() {
  if (paused_) return;
  paused_ = true;
  if (AudioDevice* d = device()) d->SetPaused(id_, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (AudioDevice* d = device()) d->SetPaused(id_, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!clip) {
    Log().Warning("PlayOneShot ignored on " + objectName() + ": no clip was given");
    return;
  }
  AudioDevice& d = *device();
  d.StartOneShot(id_, std::move(clip), std::max(volumeScale, 0.0f));
  Sync(d.Status(id_));
}

void AudioSource::OnCreated() { engine().Get<AudioSystem>().AddPlayer(*this); }

void AudioSource::OnEnabled() {
  if (playOnEnable && clip_) Play();
}

void AudioSource::OnDisabled() { Stop(); }

void AudioSource::OnDestroyed() {
  if (auto* system = engine().Find<AudioSystem>()) system->RemovePlayer(*this);
}

}  // namespace engine
