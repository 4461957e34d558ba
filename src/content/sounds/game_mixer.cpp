#include "content/sounds/game_mixer.hpp"

#include "game/audio/SetVolume.hpp"

namespace content {

void RegisterGameMixer(engine::Resources& resources) {
  // Made per engine: its levels are the run's and must not leak into the next engine's.
  resources.RegisterFactory(kGameMixerPath, [] {
    auto mixer = std::make_shared<engine::AudioMixer>("GameMixer");
    mixer->ExposeVolume(SetVolume::kParameter, mixer->AddGroup(kMusicGroup));
    mixer->ExposeVolume(SetVolumeSFX::kParameter, mixer->AddGroup(kEffectsGroup));
    return mixer;
  });
}

std::shared_ptr<engine::AudioMixer> GameMixer() {
  return std::dynamic_pointer_cast<engine::AudioMixer>(
      engine::Engine::Current().Get<engine::Resources>().Load(kGameMixerPath));
}

std::shared_ptr<const engine::AudioMixerGroup> GameMixerGroup(const char* group) {
  const std::shared_ptr<engine::AudioMixer> mixer = GameMixer();
  return mixer ? mixer->FindGroup(group) : nullptr;
}

}  // namespace content
