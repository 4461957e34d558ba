/*
 * Finishes the race when a car reaches the finish box, by one of two routes: the trigger event, or
 * a position check of the remote copies on each physics step. Both call FinishRace on the linked
 * TriggerManagerV2, and the step check repeats the call for as long as a copy stays inside.
 */
#include "game/race/EndTriggerV2.hpp"

#include <cmath>

#include "game/race/KZ_GameplayManager.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "platform/network/network.hpp"

namespace {

bool Inside(const engine::BoxCollider& box, engine::Vec3 world) {
  // Measured in the box's own space, so a turned box works too. The faces count as inside: with a
  // size of 4, an offset of 2 passes.
  const engine::Vec3 local = box.transform().InverseTransformPoint(world) - box.center();
  const engine::Vec3 half = box.size() * 0.5f;
  return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

}  // namespace

void EndTriggerV2::OnTriggerEnter(engine::Collider&) {
  if (TriggerManagerV2* finish = triggermanagerV2.get()) finish->FinishRace();
}

void EndTriggerV2::OnPhysicsStep() {
  if (TriggerManagerV2* finish = triggermanagerV2.get(); finish && ACopyIsInside()) finish->FinishRace();
}

// The copies of the registered players' cars; a player who is away takes no part.
bool EndTriggerV2::ACopyIsInside() const {
  const auto* box = GetComponent<engine::BoxCollider>();
  const KZ_GameplayManager* race = KZ_GameplayManager::Instance();
  if (!box || !race) return false;
  for (const auto& [viewID, scorer] : race->allNetworkPlayers) {
    if (!scorer || !scorer->IsRemoteCopy()) continue;
    const network::NetworkView* view = scorer->view();
    if (view && view->isOwnerActive() && Inside(*box, scorer->transform().position())) return true;
  }
  return false;
}
