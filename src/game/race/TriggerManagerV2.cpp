/*
 * Runs the whole finish in one call: line and message, then the race's end, then the reward. A
 * repeated call shows the message again, but raceStarted and rewarded_ keep it from ending the
 * same race or paying twice.
 */
#include "game/race/TriggerManagerV2.hpp"

#include "game/hud/hud_texts.hpp"
#include "game/profile/KZ_API.hpp"
#include "game/race/KZ_GameplayManager.hpp"

void TriggerManagerV2::FinishRace() {
  if (engine::GameObject* line = FinnishLineCube.get()) line->SetActive(false);
  if (engine::GameObject* text = MoneyText.get()) {
    // Filled in before the message is activated, so it appears with the right amount.
    if (auto* label = text->GetComponentInChildren<engine::Text>(true)) label->text = texts::Gain(RewardAmount);
    text->SetActive(true);
    if (MoneyTextSeconds > 0) StartRoutine(HideMoneyText());
  }
  if (KZ_GameplayManager* manager = KZ_GameplayManager::Instance(); manager && manager->raceStarted) {
    // Cleared before FinishRace(), so another crossing finds the race already over.
    manager->raceStarted = false;
    manager->FinishRace();
  }
  // Bodies crossing in the same step as the first, before the line is gone, earn nothing more.
  if (rewarded_) return;
  rewarded_ = true;
  KZ_API::AddCurrency(RewardAmount);
}

engine::Routine TriggerManagerV2::HideMoneyText() {
  co_await engine::WaitSeconds{MoneyTextSeconds};
  // The handle is read again after the wait, as the message may have gone meanwhile.
  if (engine::GameObject* text = MoneyText.get()) text->SetActive(false);
}
