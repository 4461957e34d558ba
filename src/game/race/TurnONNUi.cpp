/*
 * Activates the linked screen; calling it again changes nothing, and an empty handle is skipped.
 */
#include "game/race/TurnONNUi.hpp"

void TurnONNUi::CompleteLevel() {
  if (engine::GameObject* screen = CompleteLevelUI.get()) screen->SetActive(true);
}
