/*
 * Turns a missing amount into a popup, or into a log entry when the scene has no displayer; 8000
 * becomes "-  8000 " in both.
 */
#include "game/profile/shortfall_popup.hpp"

#include "game/hud/KZ_InfoDisplayer.hpp"

std::string ShortfallDescription(int32_t shortfall) { return "-  " + std::to_string(shortfall) + " "; }

void ShowShortfall(int32_t shortfall) {
  const std::string description = ShortfallDescription(shortfall);
  if (KZ_InfoDisplayer* popups = KZ_InfoDisplayer::Instance()) {
    popups->ShowInfo(" ", description, InfoType::NotEnoughMoney);
    return;
  }
  engine::Log().Error("Not enough money (" + description + "), and no KZ_InfoDisplayer in the scene to say so");
}
