/*
 * One counter, since_, drives the whole effect. The crash event fills in the text, shows the popup
 * and sets the counter to 0; OnFrame then advances it through shake, flash and display, and puts
 * it back to -1 to go idle.
 */
#include "game/hud/crash_popup.hpp"

#include "game/hud/number_text.hpp"
#include "game/race/KZ_PlayerManager.hpp"

void CrashPopup::OnCreated() {
  if (engine::GameObject* shown = popup.get()) {
    // Taken before any shake, as each jitter is an offset from this position.
    if (auto* rect = shown->GetComponent<engine::RectTransform>()) rest_ = rect->anchoredPosition;
    shown->SetActive(false);
  }
  SetFlash(0);
}

void CrashPopup::OnEnabled() { KZ_PlayerManager::OnSlideCrashed.Subscribe(this, &CrashPopup::PlayerManager_OnSlideCrashed); }

void CrashPopup::OnDisabled() {
  KZ_PlayerManager::OnSlideCrashed.Unsubscribe(this, &CrashPopup::PlayerManager_OnSlideCrashed);
}

void CrashPopup::PlayerManager_OnSlideCrashed(KZ_PlayerManager* player, float lost) {
  // Only the local car's scorer judges its collisions, so every crash heard here is the player's.
  if (!player) return;
  if (engine::Text* text = pointsLost.get()) text->text = "-" + FormatF0(lost);
  if (engine::GameObject* shown = popup.get()) shown->SetActive(true);
  // A crash while the popup is up restarts all the timings, and its points replace the earlier
  // ones.
  since_ = 0;
}

void CrashPopup::SetFlash(float opacity) {
  if (engine::Image* image = flash.get()) image->color.a = opacity;
}

void CrashPopup::OnFrame() {
  if (since_ < 0) return;
  since_ += engine().time().deltaTime();
  engine::GameObject* shown = popup.get();
  auto* rect = shown ? shown->GetComponent<engine::RectTransform>() : nullptr;
  if (rect) {
    engine::Random& random = engine().random();
    const bool shaking = since_ < shakeSeconds;
    // A range of 24 moves the popup at most 12 units either way on each axis.
    rect->anchoredPosition = shaking ? rest_ + engine::Vec2{random.Range(-0.5f, 0.5f) * shakeRange,
                                                            random.Range(-0.5f, 0.5f) * shakeRange}
                                     : rest_;
  }
  // With the default values the opacity 0.1 s in is 0.45 * 0.75 = 0.3375. The test keeps a zero
  // flashSeconds out of the division.
  SetFlash(flashSeconds > 0 ? flashOpacity * engine::Clamp01(1 - since_ / flashSeconds) : 0);
  if (since_ < shownSeconds) return;
  if (shown) shown->SetActive(false);
  since_ = -1;
}
