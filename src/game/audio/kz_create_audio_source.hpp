#pragma once
// Makes short-lived sound objects (a crash, a label sliding in) under their owner. Every sound of
// one owner goes under its direct child "All Audio Sources", made on first use, to keep the
// owner's hierarchy tidy.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/engine.hpp"

class KZ_CreateAudioSource : public engine::Component {
 public:
  // A new object `audioName` at the owner's position and rotation, with a configured player.
  // Both distances exactly 0 make it flat, anything else positional. With playNow it plays at
  // once (and on every enable); with destroyAfterFinished the object goes when the clip has
  // played out (in scaled time), or at the end of the frame when there is no clip.
  // Returns the player, or nullptr (with an error) when there is no owner. The player goes to the
  // audio module's effects group (mixer_groups::kEffects), so the effects slider sets it.
  static engine::AudioSource* NewAudioSource(engine::GameObject* go, const std::string& audioName,
                                             float minDistance, float maxDistance, float volume,
                                             std::shared_ptr<const engine::AudioClip> audioClip, bool loop,
                                             bool playNow, bool destroyAfterFinished);
  // The same, with the player's output routed to `audioMixer` (straight out when null).
  static engine::AudioSource* NewAudioSource(std::shared_ptr<const engine::AudioMixerGroup> audioMixer,
                                             engine::GameObject* go, const std::string& audioName,
                                             float minDistance, float maxDistance, float volume,
                                             std::shared_ptr<const engine::AudioClip> audioClip, bool loop,
                                             bool playNow, bool destroyAfterFinished);

  // The game's effects group, null (straight out) before the game's mixer is set.
  static std::shared_ptr<const engine::AudioMixerGroup> EffectsGroup();

  // Adds a filter to the player's object; no player, no filter.
  static void NewHighPassFilter(engine::AudioSource* source, float freq, int32_t level);
  static void NewLowPassFilter(engine::AudioSource* source, float freq);
};
