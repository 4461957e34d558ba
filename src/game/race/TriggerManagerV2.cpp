#include "game/race/TriggerManagerV2.hpp"

#include "game/hud/hud_texts.hpp"
#include "game/profile/KZ_API.hpp"
#include "game/race/KZ_GameplayManager.hpp"

void TriggerManagerV2::FinishRace() {
  // The line fires once: bodies crossing in the same step as the first, and the word of another
  // player's finish after its car has crossed here, change nothing more.
  if (crossed_) return;
  crossed_ = true;
  if (engine::GameObject* line = FinnishLineCube.get()) line->SetActive(false);
  if (engine::GameObject* text = MoneyText.get()) {
    if (auto* label = text->GetComponentInChildren<engine::Text>(true)) label->text = texts::Gain(RewardAmount);
    text->SetActive(true);
    if (MoneyTextSeconds > 0) StartRoutine(HideMoneyText());
  }
  if (KZ_GameplayManager* manager = KZ_GameplayManager::Instance()) manager->EndRace(RaceEnd::FinishLine);
  KZ_API::AddCurrency(RewardAmount);
}

engine::Routine TriggerManagerV2::HideMoneyText() {
  co_await engine::WaitSeconds{MoneyTextSeconds};
  // The handle is read again after the wait, as the message may have gone meanwhile.
  if (engine::GameObject* text = MoneyText.get()) text->SetActive(false);
}
