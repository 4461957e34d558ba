/*
 * Finds or adds a player in OnCreated and keeps a handle to it, through which PlayCurrentSound
 * plays a drawn clip at a drawn pitch.
 */
#include "game/audio/kz_play_sound.hpp"

#include "game/audio/kz_create_audio_source.hpp"

void KZ_PlaySound::OnCreated() {
  engine::AudioSource* found = GetComponent<engine::AudioSource>();
  engine::AudioSource& source = found ? *found : gameObject().AddComponent<engine::AudioSource>();
  if (!source.outputMixerGroup) source.outputMixerGroup = KZ_CreateAudioSource::EffectsGroup();
  source_ = &source;
}

void KZ_PlaySound::PlayCurrentSound() {
  if (sounds.empty()) {
    engine::Log().Warning("KZ_PlaySound on " + objectName() + " has no sounds to play");
    return;
  }
  engine::AudioSource* source = source_.get();
  if (!source) {
    engine::Log().Warning("KZ_PlaySound on " + objectName() + " has lost its audio player");
    return;
  }
  engine::Random& random = engine().random();
  const auto& clip = sounds[static_cast<size_t>(random.Range(0, static_cast<int>(sounds.size())))];
  // An empty slot in the set makes this call silent, without a warning.
  if (!clip) return;
  // A draw of 1.1 at time scale 0.5 gives pitch 0.55.
  source->pitch = random.Range(pitchRange.x, pitchRange.y) * engine().time().timeScale();
  source->volume = volume;
  source->PlayOneShot(clip, volume);
}
