/*
 * Each shown event takes at most one hold, the race's pause or else the audio listener's, and a
 * flag records it. The closing event, or disabling the component, releases only what a flag
 * records.
 */
#include "game/ads/AdPause.hpp"

#include "game/race/KZ_GameplayManager.hpp"
#include "platform/ads/ads.hpp"

void AdPause::OnEnabled() {
  ads::Advertisements::OnFullScreenAd.Subscribe(this, &AdPause::Advertisements_OnFullScreenAd);
}

void AdPause::OnDisabled() {
  ads::Advertisements::OnFullScreenAd.Unsubscribe(this, &AdPause::Advertisements_OnFullScreenAd);
  Resume();
}

void AdPause::Advertisements_OnFullScreenAd(bool shown) {
  if (!shown) {
    Resume();
    return;
  }
  // A repeated shown event adds no second hold, so one close releases everything.
  if (pausedRace_ || pausedSound_) return;
  if (KZ_GameplayManager* race = KZ_GameplayManager::Instance()) {
    if (!race->paused()) {
      race->Pause();
      pausedRace_ = true;
    }
    return;
  }
  engine::AudioSystem& audio = engine().Get<engine::AudioSystem>();
  if (!audio.listenerPaused()) {
    audio.setListenerPaused(true);
    pausedSound_ = true;
  }
}

void AdPause::Resume() {
  if (pausedRace_) {
    pausedRace_ = false;
    // Pause() is called both to stop and to resume, so it must be skipped if the race is already
    // running again, or it would stop it.
    if (KZ_GameplayManager* race = KZ_GameplayManager::Instance(); race && race->paused()) race->Pause();
  }
  if (pausedSound_) {
    pausedSound_ = false;
    engine().Get<engine::AudioSystem>().setListenerPaused(false);
  }
}
