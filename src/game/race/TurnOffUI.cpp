/*
 * Deactivates the linked screen; calling it again changes nothing, and an empty handle is skipped.
 */
#include "game/race/TurnOffUI.hpp"

void TurnOffUI::CompleteLevel() {
  if (engine::GameObject* screen = CompleteLevelUI.get()) screen->SetActive(false);
}
