/*
 * Swaps the visible model on each wheel collider of a car, optionally copying the new model's
 * radius into the collider that the physics uses. A wheel without a usable radius doesn't stop the
 * rest from being fitted.
 */
#include "platform/vehicle/wheel_changer.hpp"

#include "platform/engine/log.hpp"
#include "platform/engine/runtime.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_network_sync.hpp"
#include "platform/vehicle/wheel_collider.hpp"

namespace vehicle {

bool ChangeWheels(VehicleController& car, const engine::Template& wheel, bool applyRadius) {
  engine::Engine& e = car.engine();
  bool radiusKnown = true;
  for (WheelCollider* w : car.wheels()) {
    if (engine::GameObject* old = w->wheelModel()) {
      // Out of sight at once; the object goes at the end of the frame.
      old->SetActive(false);
      e.Destroy(old);
    }
    // Parented to the wheel's transform, but placed at the centre, which hangs lower by the
    // suspension's current extension.
    engine::GameObject& model =
        e.Instantiate(wheel, w->wheelCenter(), w->transform().rotation(), &w->transform());
    w->setWheelModel(&model);
    if (!applyRadius) continue;
    const auto* size = model.GetComponent<WheelModel>();
    // Zero is refused as well as negative, because WheelPhysics::Roll divides by the radius.
    if (size && size->radius > 0) {
      w->radius = size->radius;
    } else {
      radiusKnown = false;
    }
  }
  // A faded copy's new wheels fade with it.
  if (auto* sync = car.GetComponent<VehicleNetworkSync>(); sync && sync->opacity() < 1) sync->Refade();
  // Reported after the loop, so a bad template gives one error line instead of one per wheel.
  if (!radiusKnown)
    engine::Log().Error("ChangeWheels: wheel template '" + wheel.name() +
                        "' has no WheelModel with a positive radius; the wheels keep their radius");
  return radiusKnown;
}

}  // namespace vehicle
