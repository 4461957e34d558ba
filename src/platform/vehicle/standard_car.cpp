#include "platform/vehicle/standard_car.hpp"

#include <cmath>

#include "platform/engine/log.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/render/light.hpp"
#include "platform/engine/runtime.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/wheel_changer.hpp"
#include "platform/vehicle/wheel_collider.hpp"

namespace vehicle {

namespace {

engine::GameObject& Child(engine::GameObject& parent, std::string name, engine::Vec3 localPosition) {
  engine::GameObject& child = parent.engine().CreateObject(std::move(name), &parent.scene());
  child.transform().SetParent(&parent.transform(), false);
  child.transform().setLocalPosition(localPosition);
  return child;
}

void AddWheelModel(engine::GameObject& wheel, float radius) {
  engine::GameObject& model = Child(wheel, "Model", {});
  model.AddComponent<WheelModel>(radius);
  wheel.GetComponent<WheelCollider>()->setWheelModel(&model);
}

// A spec with a size or mass that is not a positive number is reported and built with the
// standard value in its place.
CarSpec Checked(const CarSpec& given, const std::string& car) {
  CarSpec spec = given;
  const CarSpec standard;
  const auto check = [&](float& value, float fallback, const char* name) {
    if (std::isfinite(value) && value > 0) return;
    engine::Log().Error("BuildStandardCar '" + car + "': " + name + " " + std::to_string(value) +
                        " is not a positive number; using " + std::to_string(fallback));
    value = fallback;
  };
  check(spec.mass, standard.mass, "mass");
  check(spec.chassisSize.x, standard.chassisSize.x, "chassis width");
  check(spec.chassisSize.y, standard.chassisSize.y, "chassis height");
  check(spec.chassisSize.z, standard.chassisSize.z, "chassis length");
  check(spec.chassisHeight, standard.chassisHeight, "chassis height above the ground");
  check(spec.wheelBase, standard.wheelBase, "wheel base");
  check(spec.track, standard.track, "track");
  check(spec.wheelRadius, standard.wheelRadius, "wheel radius");
  check(spec.suspensionDistance, standard.suspensionDistance, "suspension distance");
  return spec;
}

}  // namespace

VehicleController& BuildStandardCar(engine::GameObject& root, const CarSpec& given) {
  const CarSpec spec = Checked(given, root.name());
  root.setTag("Player");
  root.setLayer(spec.layer);
  root.AddComponent<engine::BoxCollider>(spec.chassisSize);
  auto& body = root.AddComponent<engine::Rigidbody>();
  body.setMass(spec.mass);
  body.setAngularDrag(0.05f);
  body.setCenterOfMass({0, spec.centerOfMassHeight, 0});

  // The mounts sit where the wheels' centres are at full compression; at rest the springs hold
  // the wheels about halfway down their travel.
  const float restDrop = spec.suspensionDistance * 0.5f;
  const float mountY = spec.wheelRadius + restDrop - spec.chassisHeight;
  const float halfBase = spec.wheelBase / 2, halfTrack = spec.track / 2;
  const float quarterWeight = spec.mass * 9.81f / 4;
  struct Corner {
    const char* name;
    float x, z;
    Axle axle;
  };
  for (const Corner& c : {Corner{"Wheel FL", -halfTrack, halfBase, Axle::Front},
                          Corner{"Wheel FR", halfTrack, halfBase, Axle::Front},
                          Corner{"Wheel RL", -halfTrack, -halfBase, Axle::Rear},
                          Corner{"Wheel RR", halfTrack, -halfBase, Axle::Rear}}) {
    engine::GameObject& wheel = Child(root, c.name, {c.x, mountY, c.z});
    wheel.setLayer(spec.layer);
    auto& w = wheel.AddComponent<WheelCollider>(c.axle);
    w.radius = spec.wheelRadius;
    w.suspensionDistance = spec.suspensionDistance;
    w.spring = quarterWeight / restDrop;
    w.raycastMask = engine::kDefaultRaycastLayers & ~engine::LayerBit(spec.layer);
    AddWheelModel(wheel, spec.wheelRadius);
  }

  engine::GameObject& lights = Child(root, "Headlights", {0, 0, spec.chassisSize.z / 2});
  for (float x : {-spec.chassisSize.x * 0.35f, spec.chassisSize.x * 0.35f}) {
    engine::GameObject& lamp = Child(lights, x < 0 ? "Low Beam L" : "Low Beam R", {x, 0, 0});
    auto& light = lamp.AddComponent<engine::Light>(engine::LightType::Spot);
    light.setRange(40);
    light.setSpotAngle(60);
    light.setEnabled(false);
  }
  return root.AddComponent<VehicleController>();
}

engine::Template StandardCarTemplate(std::string name, CarSpec spec) {
  return engine::Template(std::move(name),
                          [spec](engine::GameObject& root) { BuildStandardCar(root, spec); });
}

engine::Template WheelTemplate(std::string name, float radius) {
  return engine::Template(std::move(name),
                          [radius](engine::GameObject& root) { root.AddComponent<WheelModel>(radius); });
}

}  // namespace vehicle
