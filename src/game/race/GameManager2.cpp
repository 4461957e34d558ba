/*
 * Activates the linked screen object; an empty handle is ignored.
 */
#include "game/race/GameManager2.hpp"

void GameManager2::CompleteLevel() {
  if (engine::GameObject* screen = CompleteLevelUI.get()) screen->SetActive(true);
}
