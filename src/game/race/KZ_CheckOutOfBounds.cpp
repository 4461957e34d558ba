/*
 * Finds the whole car through the collider's topmost ancestor, then stops it and moves it to the
 * first spawn point; without a usable point it logs an error and moves nothing.
 */
#include "game/race/KZ_CheckOutOfBounds.hpp"

#include "game/race/KZ_GameplayManager.hpp"
#include "platform/vehicle/vehicle.hpp"

void KZ_CheckOutOfBounds::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& car = other.transform().root()->gameObject();
  if (!car.CompareTag(vehicle::kCarTag) || !reposition) return;
  const KZ_GameplayManager* manager = KZ_GameplayManager::Instance();
  const engine::GameObject* start =
      manager && !manager->spawnPoints.empty() ? manager->spawnPoints.front().get() : nullptr;
  if (!start) {
    engine::Log().Error("KZ_CheckOutOfBounds on '" + objectName() + "': there is no spawn point 0 to put '" +
                        car.name() + "' back on");
    return;
  }
  // A rigid body keeps its velocities through a move, so without this the car would go on falling
  // from the spawn point.
  if (auto* body = car.GetComponent<engine::Rigidbody>()) {
    body->setVelocity({});
    body->setAngularVelocity({});
  }
  car.transform().SetPositionAndRotation(start->transform().position(), start->transform().rotation());
}
