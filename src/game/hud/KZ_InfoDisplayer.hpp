#pragma once
// The popup layer of a scene: shows one of three popups (not enough money, reward, information)
// with a description and closes them all three seconds (of game time) later, so a paused game
// keeps them open. The shops tell the player this way that a purchase costs more than they have.
#include <string>
#include <string_view>

#include "platform/engine/engine.hpp"
#include "platform/localization/localization.hpp"

enum class InfoType { NotEnoughMoney = 0, Rewarded = 1, Info = 2 };

class KZ_InfoDisplayer : public engine::Component, public engine::SceneSingleton<KZ_InfoDisplayer> {
 public:
  static constexpr float kShowSeconds = 3;

  engine::Handle<engine::GameObject> notEnoughMoney;
  engine::Handle<engine::GameObject> reward;
  engine::Handle<engine::GameObject> info;
  engine::Handle<engine::Text> notEnoughMoneyDescText;
  engine::Handle<engine::Text> rewardDescText;
  engine::Handle<engine::Text> infoDescText;

  // Shows the popup of `type` with `description` (the title is not shown). A newer popup restarts
  // the wait, so every popup shown stays at least kShowSeconds, and all close together.
  void ShowInfo(const std::string& title, const std::string& description, InfoType type);
  // The same with words from the string tables, which follow a language switch while shown.
  void ShowInfo(localization::Words description, InfoType type);
  // Hides the not-enough-money popup.
  void CloseInfo();

 private:
  // Shows the popup of `type` and restarts the wait; its description label, or null (logged, naming
  // `what`) when the scene gave it no popup of that kind.
  engine::Text* Open(InfoType type, std::string_view what);
  engine::Routine CloseInfoDelayed();

  engine::RoutineHandle closing_;
};
