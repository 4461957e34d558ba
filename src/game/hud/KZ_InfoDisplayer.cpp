/*
 * Shows the popup matching a kind, fills in its description and keeps one pending routine that
 * later hides all three popups.
 */
#include "game/hud/KZ_InfoDisplayer.hpp"

namespace {

void Show(const engine::Handle<engine::GameObject>& popup, bool shown) {
  if (engine::GameObject* go = popup.get()) go->SetActive(shown);
}

}  // namespace

void KZ_InfoDisplayer::ShowInfo(const std::string& /*title*/, const std::string& description, InfoType type) {
  const engine::Handle<engine::GameObject>* popup = nullptr;
  const engine::Handle<engine::Text>* descText = nullptr;
  switch (type) {
    case InfoType::NotEnoughMoney:
      popup = &notEnoughMoney;
      descText = &notEnoughMoneyDescText;
      break;
    case InfoType::Rewarded:
      popup = &reward;
      descText = &rewardDescText;
      break;
    case InfoType::Info:
      popup = &info;
      descText = &infoDescText;
      break;
  }
  // Still null when the value is none of the three kinds; a close already pending then keeps
  // running.
  if (!popup) {
    engine::Log().Error("KZ_InfoDisplayer on '" + objectName() + "' has no popup of kind " +
                        std::to_string(static_cast<int>(type)) + " for: " + description);
    return;
  }
  Show(*popup, true);
  if (engine::Text* text = descText->get()) text->text = description;
  // Without this the earlier wait would close the new popup too soon: shown at 0 s and 2 s, both
  // now close at 5 s instead of 3 s.
  StopRoutine(closing_);
  closing_ = StartRoutine(CloseInfoDelayed());
}

void KZ_InfoDisplayer::CloseInfo() { Show(notEnoughMoney, false); }

engine::Routine KZ_InfoDisplayer::CloseInfoDelayed() {
  co_await engine::WaitSeconds{kShowSeconds};
  for (const auto* popup : {&notEnoughMoney, &reward, &info}) Show(*popup, false);
}
