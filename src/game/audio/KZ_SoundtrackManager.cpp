/*
 * Keeps one manager alive in instance_ and moves its player between two clips. OnCreated decides
 * which copy stays, OnStarted loads and plays the menu clip and listens for scene changes, and
 * each change starts a PlayWithDelay routine that swaps the clip after the wait. The clips are
 * read from KZ_Settings at the moment of use.
 */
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
  // Captures a handle instead of this, so a scene change after the manager is gone finds null and
  // starts nothing.
  engine().activeSceneChanged.Subscribe([self](const engine::SceneRef&, const engine::SceneRef& next) {
    if (KZ_SoundtrackManager* manager = self.get()) manager->StartRoutine(manager->PlayWithDelay(next.buildIndex));
  });
  const std::shared_ptr<const KZ_Settings> settings = KZ_Settings::Instance();
  player->setClip(settings ? settings->mainMenuSoundtrack : nullptr);
  player->Play();
}

engine::Routine KZ_SoundtrackManager::PlayWithDelay(int buildIndex) {
  co_await engine::WaitSeconds{kSwitchDelay};
  // Fetched after the wait, since the player may have gone during it.
  engine::AudioSource* player = audioSource.get();
  const std::shared_ptr<const KZ_Settings> settings = KZ_Settings::Instance();
  if (!player || !settings) co_return;
  const std::shared_ptr<const engine::AudioClip> before = player->clip();
  const std::shared_ptr<const engine::AudioClip>& wanted =
      PlaysMenuSoundtrack(buildIndex) ? settings->mainMenuSoundtrack : settings->gameplaySoundtrack;
  // Menu to lobby wants the same clip, so the track runs on.
  if (wanted == before) co_return;
  player->Stop();
  player->setClip(wanted);
  player->Play();
}
