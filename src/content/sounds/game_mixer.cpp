#include "content/sounds/game_mixer.hpp"

#include "game/audio/SetVolume.hpp"

namespace content {

void RegisterGameMixer(engine::Engine& engine) {
  engine::Resources& resources = engine.Get<engine::Resources>();
  // Made per engine: its levels are the run's and must not leak into the next engine's.
  resources.RegisterFactory(kGameMixerPath, [] {
    auto mixer = std::make_shared<engine::AudioMixer>("GameMixer");
    mixer->ExposeVolume(SetVolume::kParameter, mixer->AddGroup(mixer_groups::kMusic));
    mixer->ExposeVolume(SetVolumeSFX::kParameter, mixer->AddGroup(mixer_groups::kEffects));
    return mixer;
  });
  engine.Get<engine::AudioSystem>().setMixer(
      std::dynamic_pointer_cast<const engine::AudioMixer>(resources.Load(kGameMixerPath)));
}

std::shared_ptr<engine::AudioMixer> GameMixer() {
  return std::dynamic_pointer_cast<engine::AudioMixer>(
      engine::Engine::Current().Get<engine::Resources>().Load(kGameMixerPath));
}

}  // namespace content
