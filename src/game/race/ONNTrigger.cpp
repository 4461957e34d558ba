/*
 * Passes each entry on to the linked screen without looking at the collider; with no screen linked
 * it does nothing.
 */
#include "game/race/ONNTrigger.hpp"

void ONNTrigger::OnTriggerEnter(engine::Collider&) {
  if (TurnONNUi* screen = gameManager2.get()) screen->CompleteLevel();
}
