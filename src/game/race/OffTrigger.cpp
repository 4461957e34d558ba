/*
 * Passes each entry on to the linked screen without looking at the collider; with no screen linked
 * it does nothing.
 */
#include "game/race/OffTrigger.hpp"

void OffTrigger::OnTriggerEnter(engine::Collider&) {
  if (TurnOffUI* screen = gameManager2.get()) screen->CompleteLevel();
}
