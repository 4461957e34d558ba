#include "game/race/KZ_NoDriftZone.hpp"

#include "game/race/KZ_PlayerManager.hpp"

KZ_PlayerManager* KZ_NoDriftZone::LocalCarOf(engine::Collider& collider) {
  auto* scorer = collider.gameObject().GetComponentInParent<KZ_PlayerManager>();
  // The zone sets the one speed limit of the scene, the local player's: rivals pass through it.
  return scorer && !scorer->IsRemoteCopy() && !scorer->isRival ? scorer : nullptr;
}

void KZ_NoDriftZone::OnTriggerEnter(engine::Collider& other) {
  KZ_PlayerManager* car = LocalCarOf(other);
  if (!car) return;
  if (inside_ != car) {
    Leave();
    inside_ = car;
  }
  if (++collidersInside_ == 1) OnRedZoneEntered.Raise(car, speedLimit);
}

void KZ_NoDriftZone::OnTriggerExit(engine::Collider& other) {
  KZ_PlayerManager* car = LocalCarOf(other);
  if (!car || inside_ != car) return;
  if (--collidersInside_ == 0) Leave();
}

// A zone switched off with the car inside gives the scene its own limit back.
void KZ_NoDriftZone::OnDisabled() { Leave(); }

void KZ_NoDriftZone::Leave() {
  if (collidersInside_ > 0 || inside_) {
    KZ_PlayerManager* car = inside_.get();
    // Cleared before the event, so a listener that leads back here finds nothing left to leave.
    collidersInside_ = 0;
    inside_.Reset();
    OnRedZoneExited.Raise(car);
  }
}
