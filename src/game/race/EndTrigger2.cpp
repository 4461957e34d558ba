/*
 * Forwards a trigger entry to CompleteLevel, and does nothing while the handle is empty.
 */
#include "game/race/EndTrigger2.hpp"

void EndTrigger2::OnTriggerEnter(engine::Collider&) {
  if (GameManager2* screen = gameManager2.get()) screen->CompleteLevel();
}
