/*
 * Shows the countdown's beats on one label and plays a clip with each beat that has one. The
 * handler runs only while the component is enabled, and the last beat starts a routine that hides
 * the label again.
 */
#include "game/hud/race_countdown.hpp"

#include <string>

#include "game/audio/kz_create_audio_source.hpp"
#include "game/hud/hud_texts.hpp"
#include "game/hud/label_text.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "platform/localization/localization.hpp"

namespace {

constexpr float kBeepVolume = 0.8f;

}  // namespace

void RaceCountdown::OnCreated() {
  if (engine::Text* text = label.get()) text->gameObject().SetActive(false);
}

void RaceCountdown::OnEnabled() {
  KZ_GameplayManager::OnCountdown.Subscribe(this, &RaceCountdown::GameplayManager_OnCountdown);
}

void RaceCountdown::OnDisabled() {
  KZ_GameplayManager::OnCountdown.Unsubscribe(this, &RaceCountdown::GameplayManager_OnCountdown);
}

void RaceCountdown::GameplayManager_OnCountdown(int secondsLeft) {
  // Zero and anything below it count as GO, so no "0" is shown.
  const bool go = secondsLeft <= 0;
  if (engine::Text* text = label.get()) {
    if (go) {
      localization::Show(text, {texts::kGo});
    } else {
      ShowText(text, std::to_string(secondsLeft));
    }
    text->gameObject().SetActive(true);
  }
  const auto& clip = go ? goClip : beepClip;
  if (clip) KZ_CreateAudioSource::NewAudioSource(&gameObject(), "Countdown SFX", 0, 0, kBeepVolume, clip, false, true, true);
  if (go) StartRoutine(HideAfterGo());
}

engine::Routine RaceCountdown::HideAfterGo() {
  // The label is looked up again after the wait, since the handle may be empty by then.
  co_await engine::WaitSeconds{goShownSeconds};
  if (engine::Text* text = label.get()) text->gameObject().SetActive(false);
}
