#include "game/audio/KZ_SoundtrackManager.hpp"

#include "game/profile/KZ_Settings.hpp"
#include "game/scene_indices.hpp"

namespace {

constexpr float kSwitchDelay = 1;  // s of game time

}  // namespace

bool KZ_SoundtrackManager::PlaysMenuSoundtrack(int buildIndex) {
  return buildIndex == scenes::kMenu || buildIndex == scenes::kLobby;
}

void KZ_SoundtrackManager::OnCreated() {
  if (instance_ && instance_.get() != this) {
    gameObject().SetActive(false);  // silent from now on, gone at the end of the frame
    engine().Destroy(&gameObject());
    return;
  }
  instance_ = this;
  engine().KeepAlive(gameObject());
}

void KZ_SoundtrackManager::OnStarted() {
  audioSource = GetComponent<engine::AudioSource>();
  engine::AudioSource* player = audioSource.get();
  if (!player) {
    engine::Log().Error("KZ_SoundtrackManager on '" + objectName() + "' has no audio player");
    return;
  }
  player->ignoreListenerPause = false;
  player->ignoreListenerVolume = false;
  engine::Handle<KZ_SoundtrackManager> self = this;
  engine().activeSceneChanged.Subscribe([self](const engine::SceneRef&, const engine::SceneRef& next) {
    KZ_SoundtrackManager* manager = self.get();
    const std::shared_ptr<const KZ_Settings> settings = KZ_Settings::Instance();
    if (!manager || !settings) return;
    manager->SwitchTo(
        PlaysMenuSoundtrack(next.buildIndex) ? settings->mainMenuSoundtrack : settings->gameplaySoundtrack,
        kSwitchDelay);
  });
  const std::shared_ptr<const KZ_Settings> settings = KZ_Settings::Instance();
  SwitchTo(settings ? settings->mainMenuSoundtrack : nullptr, 0);
}

void KZ_SoundtrackManager::SwitchTo(std::shared_ptr<const engine::AudioClip> wanted, float delaySeconds) {
  StopRoutine(switching_);
  switching_ = StartRoutine(Switch(std::move(wanted), delaySeconds));
}

engine::Routine KZ_SoundtrackManager::Switch(std::shared_ptr<const engine::AudioClip> wanted, float delaySeconds) {
  // Made during the delay.
  const std::shared_ptr<engine::AsyncOperation> ready = engine().Get<engine::AudioSystem>().Prepare(wanted);
  if (delaySeconds > 0) co_await engine::WaitSeconds{delaySeconds};
  co_await ready;
  engine::AudioSource* player = audioSource.get();
  if (!player || player->clip() == wanted) co_return;
  player->setClip(wanted);
  player->Play();
}
