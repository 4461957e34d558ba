/*
 * Builds a sound as a child object: SoundsContainer finds or makes the owner's container,
 * NewAudioSource hangs a new object there, sets up its player and starts it if asked, and the two
 * filter functions add to that object afterwards. The shorter NewAudioSource looks up the effects
 * group and hands on to the longer one. Nothing is kept between calls; the owner's hierarchy is
 * the one record of the container.
 */
#include "game/audio/kz_create_audio_source.hpp"

#include <utility>

#include "game/audio/mixer_groups.hpp"

namespace {
constexpr const char* kContainerName = "All Audio Sources";

engine::Transform& SoundsContainer(engine::GameObject& owner) {
  if (engine::Transform* found = owner.transform().Find(kContainerName)) return *found;
  engine::GameObject& container = owner.engine().CreateObject(kContainerName, &owner.scene());
  container.transform().SetParent(&owner.transform(), false);
  return container.transform();
}
}  // namespace

std::shared_ptr<const engine::AudioMixerGroup> KZ_CreateAudioSource::EffectsGroup() {
  return engine::Engine::Current().Get<engine::AudioSystem>().FindGroup(mixer_groups::kEffects);
}

engine::AudioSource* KZ_CreateAudioSource::NewAudioSource(
    engine::GameObject* go, const std::string& audioName, float minDistance, float maxDistance, float volume,
    std::shared_ptr<const engine::AudioClip> audioClip, bool loop, bool playNow, bool destroyAfterFinished) {
  return NewAudioSource(EffectsGroup(), go, audioName, minDistance, maxDistance, volume, std::move(audioClip), loop,
                        playNow, destroyAfterFinished);
}

engine::AudioSource* KZ_CreateAudioSource::NewAudioSource(
    std::shared_ptr<const engine::AudioMixerGroup> audioMixer, engine::GameObject* go,
    const std::string& audioName, float minDistance, float maxDistance, float volume,
    std::shared_ptr<const engine::AudioClip> audioClip, bool loop, bool playNow, bool destroyAfterFinished) {
  if (!go) {
    engine::Log().Error("Sound " + audioName + " not made: it was given no owner object");
    return nullptr;
  }
  engine::GameObject& sound = go->engine().CreateObject(audioName, &go->scene());
  sound.transform().SetParent(&SoundsContainer(*go), true);
  // Set after parenting, so the sound ends at the owner's position and rotation whatever the
  // container's own placement.
  sound.transform().SetPositionAndRotation(go->transform().position(), go->transform().rotation());

  auto& source = sound.AddComponent<engine::AudioSource>();
  if (audioMixer) source.outputMixerGroup = std::move(audioMixer);
  source.minDistance = minDistance;
  source.maxDistance = maxDistance;
  source.volume = volume;
  // Copied, not moved, because the clip's length is still needed below.
  source.setClip(audioClip);
  source.loop = loop;
  source.dopplerLevel = 0.5f;
  // Minimum 0 with maximum 50 gives 1, fully positional; 0 and 0 gives 0.
  source.spatialBlend = maxDistance == 0 && minDistance == 0 ? 0.0f : 1.0f;

  source.playOnEnable = playNow;
  // An object that is not active yet plays when it becomes active, through playOnEnable.
  if (playNow && source.isActiveAndEnabled()) source.Play();

  // The delay is one clip length from now, whatever loop says: a looping 3 s clip goes after 3 s.
  if (destroyAfterFinished) go->engine().Destroy(&sound, audioClip ? audioClip->length() : 0.0f);
  return &source;
}

void KZ_CreateAudioSource::NewHighPassFilter(engine::AudioSource* source, float freq, int32_t level) {
  // Lets a caller pass on NewAudioSource's result without testing it for null.
  if (!source) return;
  auto& filter = source->gameObject().AddComponent<engine::AudioHighPassFilter>();
  filter.cutoffFrequency = freq;
  filter.highpassResonanceQ = static_cast<float>(level);
}

void KZ_CreateAudioSource::NewLowPassFilter(engine::AudioSource* source, float freq) {
  if (!source) return;
  source->gameObject().AddComponent<engine::AudioLowPassFilter>().cutoffFrequency = freq;
}
