/*
 * Plays the shuffled clips as a chain of routines: startMusic waits and starts nextMusic, which
 * plays one clip, waits, advances the index and starts itself again. Each link stores its
 * successor in `co`, so skipMusic can stop whichever one is waiting.
 */
#include "game/audio/MusicSystem.hpp"

#include <utility>

#include "game/audio/KZ_SoundtrackManager.hpp"
#include "platform/localization/localization.hpp"

namespace {

// What textBox says: "<track> is running now.".
constexpr std::string_view kNowPlayingKey = "music.nowPlaying";

}  // namespace

engine::AudioSource* MusicSystem::Player() const {
  if (engine::AudioSource* own = audioSourse.get()) return own;
  KZ_SoundtrackManager* soundtrack = KZ_SoundtrackManager::Instance();
  return soundtrack ? soundtrack->audioSource.get() : nullptr;
}

void MusicSystem::OnStarted() {
  if (musicClips.empty()) {
    engine::Log().Error("MusicSystem on '" + objectName() + "' has no clips to play");
    return;
  }
  shuffleClips();
  co = StartRoutine(startMusic());
}

void MusicSystem::shuffleClips() { engine::Shuffle(engine().random(), musicClips); }

std::shared_ptr<engine::AsyncOperation> MusicSystem::Prepare(int32_t index) {
  return engine().Get<engine::AudioSystem>().Prepare(musicClips[static_cast<size_t>(index)]);
}

engine::Routine MusicSystem::startMusic() {
  Prepare(currntMusicClipindex);  // made during the start delay
  co_await engine::WaitSeconds{static_cast<float>(startDelay)};
  co = StartRoutine(nextMusic());
}

engine::Routine MusicSystem::nextMusic() {
  // Holds the clip across the waits below, independently of the index.
  const std::shared_ptr<const engine::AudioClip> clip = musicClips[static_cast<size_t>(currntMusicClipindex)];
  co_await Prepare(currntMusicClipindex);  // ready by now, unless a skip came early
  // The next track is made while this one plays.
  Prepare((currntMusicClipindex + 1) % static_cast<int32_t>(musicClips.size()));
  // With no player the name is still shown and the wait still runs, so the playlist keeps its
  // place.
  if (engine::AudioSource* player = Player()) {
    player->setClip(clip);
    player->PlayOneShot(clip);
  }
  localization::Show(textBox.get(), {kNowPlayingKey, {clip ? clip->name() : std::string()}});
  // A 180 s clip with a 5 s pause waits 185 s; a null clip waits only for the pause.
  co_await engine::WaitSeconds{(clip ? clip->length() : 0) + static_cast<float>(inBetweenDelay)};
  Advance();
  co = StartRoutine(nextMusic());
}

void MusicSystem::Advance() {
  // With 4 clips, index 3 wraps to 0. The list must not be empty, which OnStarted and skipMusic
  // check first.
  currntMusicClipindex = (currntMusicClipindex + 1) % static_cast<int32_t>(musicClips.size());
}

void MusicSystem::skipMusic() {
  if (musicClips.empty()) return;
  // The old routine has to stop before a new one starts, or two chains would both advance the
  // index.
  StopRoutine(co);
  if (engine::AudioSource* player = Player()) player->Stop();
  Advance();
  co = StartRoutine(nextMusic());
}
