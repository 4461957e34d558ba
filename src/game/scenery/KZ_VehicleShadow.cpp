/*
 * Keeps a shadow quad under its parent car. The car and renderer are looked up once at the start;
 * each frame then takes the height from a rear wheel and the heading from the car.
 */
#include "game/scenery/KZ_VehicleShadow.hpp"

#include <cmath>

#include "platform/vehicle/vehicle.hpp"

namespace {

const vehicle::WheelCollider* RearLeftWheel(const vehicle::VehicleController& car) {
  // Front wheels come first, each axle left to right.
  for (const vehicle::WheelCollider* wheel : car.wheels())
    if (wheel->axle == vehicle::Axle::Rear) return wheel;
  return nullptr;
}

}  // namespace

void KZ_VehicleShadow::OnStarted() {
  carControllerV3 = GetComponentInParent<vehicle::VehicleController>();
  meshRenderer = GetComponent<engine::MeshRenderer>();
}

void KZ_VehicleShadow::OnFrame() {
  const vehicle::VehicleController* car = carControllerV3.get();
  const vehicle::WheelCollider* wheel = car ? RearLeftWheel(*car) : nullptr;
  if (!wheel) return;
  const engine::Quat q = car->transform().rotation();
  // For a pure roll 0.35 is about 41 degrees, for a pure pitch 0.4 about 47.
  if (engine::MeshRenderer* renderer = meshRenderer.get())
    renderer->setEnabled(std::fabs(q.z) <= kMaxRoll && std::fabs(q.x) <= kMaxPitch);
  transform().setPosition(wheel->transform().position() - engine::Vec3::Up() * (2 * wheel->suspensionDistance));
  transform().setRotation(engine::Quat::Euler(90, car->transform().eulerAngles().y, 0));
  // Comes last: it keeps only the height from the world position set above and centres the quad on
  // its parent.
  transform().setLocalPosition({0, transform().localPosition().y - dropBelowWheel, 0});
}
