/*
 * Forwards a trigger entry to FinishRace, and does nothing while the handle is empty.
 */
#include "game/race/EndTriggerV2.hpp"

void EndTriggerV2::OnTriggerEnter(engine::Collider&) {
  if (TriggerManagerV2* finish = triggermanagerV2.get()) finish->FinishRace();
}
