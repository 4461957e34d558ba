/*
 * Moves the cached vehicle on each stay call, whichever collider caused it; until a vehicle is
 * found, each call searches again.
 */
#include "game/race/PositionReset.hpp"

void PositionReset::OnTriggerStay(engine::Collider& other) {
  // The collider may sit on a child of the car, so the controller is looked for up the parents.
  if (!targetVehicle_) targetVehicle_ = other.gameObject().GetComponentInParent<vehicle::VehicleController>();
  vehicle::VehicleController* car = targetVehicle_.get();
  const engine::GameObject* point = ResetPoints.get();
  if (!car || !point) return;
  car->transform().SetPositionAndRotation(point->transform().position(), point->transform().rotation());
}
