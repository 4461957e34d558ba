/*
 * Opens one of three popups, writes its description and hides them all after a shared wait. Both
 * ShowInfo forms go through Open, which picks the popup, restarts the wait and hands back the
 * label to fill. One routine handle serves every popup, so a single wait runs at a time.
 */
#include "game/hud/KZ_InfoDisplayer.hpp"

namespace {

void Show(const engine::Handle<engine::GameObject>& popup, bool shown) {
  if (engine::GameObject* go = popup.get()) go->SetActive(shown);
}

}  // namespace

void KZ_InfoDisplayer::ShowInfo(const std::string& /*title*/, const std::string& description, InfoType type) {
  engine::Text* text = Open(type, description);
  if (!text) return;
  // Data now: the words an earlier popup left on the label would come back at a language switch.
  if (auto* words = text->GetComponent<localization::LocalizedText>()) words->Show({});
  text->text = description;
}

void KZ_InfoDisplayer::ShowInfo(localization::Words description, InfoType type) {
  localization::Show(Open(type, description.key), std::move(description));
}

engine::Text* KZ_InfoDisplayer::Open(InfoType type, std::string_view what) {
  // Both stay null for a value outside the enum, which the check after the switch catches.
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
  if (!popup) {
    engine::Log().Error("KZ_InfoDisplayer on '" + objectName() + "' has no popup of kind " +
                        std::to_string(static_cast<int>(type)) + " for: " + std::string(what));
    return nullptr;
  }
  Show(*popup, true);
  // The old wait has to stop first, or it would close the new popup early: opened at 0 s and again
  // at 2 s, the popups close at 5 s, not 3 s.
  StopRoutine(closing_);
  closing_ = StartRoutine(CloseInfoDelayed());
  return descText->get();
}

// The wait keeps running, so other open popups still close on time.
void KZ_InfoDisplayer::CloseInfo() { Show(notEnoughMoney, false); }

engine::Routine KZ_InfoDisplayer::CloseInfoDelayed() {
  co_await engine::WaitSeconds{kShowSeconds};
  // Hides all three, because restarting the wait cancelled the closing of any popup opened
  // earlier.
  for (const auto* popup : {&notEnoughMoney, &reward, &info}) Show(*popup, false);
}
