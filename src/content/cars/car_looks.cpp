#include "content/cars/car_looks.hpp"

#include <memory>
#include <string>

namespace content {
namespace {

engine::GameObject& Part(engine::GameObject& parent, const std::string& name, engine::Vec3 localPosition,
                         engine::Primitive shape, engine::Color color) {
  engine::GameObject& part = engine::Engine::Current().CreateObject(name);
  part.transform().SetParent(&parent.transform(), false);
  part.transform().setLocalPosition(localPosition);
  auto material = std::make_shared<engine::Material>(name);
  material->setColor(color);
  part.AddComponent<engine::MeshRenderer>(shape, material);
  return part;
}

}  // namespace

void DressStandardCar(engine::GameObject& root, const vehicle::CarSpec& plan, engine::Color paint) {
  const engine::Vec3 body = plan.chassisSize;
  Part(root, "Body", {0, -body.y * 0.15f, 0}, engine::Primitive::Box({body.x, body.y * 0.55f, body.z}), paint);
  Part(root, "Cabin", {0, body.y * 0.3f, -body.z * 0.08f},
       engine::Primitive::Box({body.x * 0.85f, body.y * 0.45f, body.z * 0.5f}),
       engine::Color{paint.r * 0.8f, paint.g * 0.8f, paint.b * 0.8f, 1});
  for (vehicle::WheelCollider* wheel : root.GetComponentsInChildren<vehicle::WheelCollider>(true)) {
    engine::GameObject* model = wheel->wheelModel();
    if (!model) continue;
    // The tyre's axis is the wheel's axle, across the car.
    engine::GameObject& tyre = Part(*model, "Tyre", {}, engine::Primitive::Cylinder(wheel->radius, wheel->radius * 0.7f),
                                    {0.08f, 0.08f, 0.08f});
    tyre.transform().setLocalRotation(engine::Quat::Euler(0, 0, 90));
  }
}

}  // namespace content
