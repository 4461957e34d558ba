/*
 * Assembles a complete car on a bare object from a CarSpec. Checked first replaces unusable sizes,
 * and the build then works from that corrected copy alone. Box and body go on the root, four
 * wheels hang at mirrored corners on springs matched to the car's weight, and the lamps follow as
 * further children. The controller is attached last, when these parts are in place.
 */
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

// The wheel must already carry its WheelCollider, which is looked up here to be given the model.
void AddWheelModel(engine::GameObject& wheel, float radius) {
  engine::GameObject& model = Child(wheel, "Model", {});
  model.AddComponent<WheelModel>(radius);
  wheel.GetComponent<WheelCollider>()->setWheelModel(&model);
}

// A plan with a size or mass that is not a positive number is reported and built with the
// standard value in its place.
CarSpec Checked(const CarSpec& given, const std::string& car) {
  CarSpec plan = given;
  const CarSpec standard;
  const auto check = [&](float& value, float fallback, const char* name) {
    // The finite test catches infinity, which would pass value > 0; NaN fails both. A zero
    // suspension distance let through would make the spring calculation divide by zero.
    if (std::isfinite(value) && value > 0) return;
    engine::Log().Error("BuildStandardCar '" + car + "': " + name + " " + std::to_string(value) +
                        " is not a positive number; using " + std::to_string(fallback));
    value = fallback;
  };
  check(plan.mass, standard.mass, "mass");
  check(plan.chassisSize.x, standard.chassisSize.x, "chassis width");
  check(plan.chassisSize.y, standard.chassisSize.y, "chassis height");
  check(plan.chassisSize.z, standard.chassisSize.z, "chassis length");
  check(plan.chassisHeight, standard.chassisHeight, "chassis height above the ground");
  check(plan.wheelBase, standard.wheelBase, "wheel base");
  check(plan.track, standard.track, "track");
  check(plan.wheelRadius, standard.wheelRadius, "wheel radius");
  check(plan.suspensionDistance, standard.suspensionDistance, "suspension distance");
  return plan;
}

}  // namespace

VehicleController& BuildStandardCar(engine::GameObject& root, const CarSpec& given) {
  const CarSpec plan = Checked(given, root.name());
  root.setTag(std::string(kCarTag));
  root.setLayer(plan.layer);
  root.AddComponent<engine::BoxCollider>(plan.chassisSize);
  auto& body = root.AddComponent<engine::Rigidbody>();
  body.setMass(plan.mass);
  body.setAngularDrag(0.05f);
  body.setCenterOfMass({0, plan.centerOfMassHeight, 0});

  // The mounts sit where the wheels' centres are at full compression; at rest the springs hold
  // the wheels about halfway down their travel.
  const float restDrop = plan.suspensionDistance * 0.5f;
  // With the standard plan restDrop is 0.1, so the mount is at 0.34 + 0.1 - 0.75 = -0.31. The
  // wheel centre rests 0.1 lower, at -0.41, which is one wheel radius above the ground when the
  // box's centre is at 0.75.
  const float mountY = plan.wheelRadius + restDrop - plan.chassisHeight;
  const float halfBase = plan.wheelBase / 2, halfTrack = plan.track / 2;
  const float quarterWeight = plan.mass * 9.81f / 4;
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
    wheel.setLayer(plan.layer);
    auto& w = wheel.AddComponent<WheelCollider>(c.axle);
    w.radius = plan.wheelRadius;
    w.suspensionDistance = plan.suspensionDistance;
    // Sized so that a quarter of the weight compresses the spring by restDrop: 2943 N over 0.1 m
    // gives 29430 N/m. Another stiffness would leave the car resting off chassisHeight.
    w.spring = quarterWeight / restDrop;
    // With the layer left in, the rays could hit the car's own box. Other objects on that layer
    // are passed over too.
    w.raycastMask = engine::kDefaultRaycastLayers & ~engine::LayerBit(plan.layer);
    AddWheelModel(wheel, plan.wheelRadius);
  }

  engine::GameObject& lights = Child(root, std::string(kHeadlightsChild), {0, 0, plan.chassisSize.z / 2});
  for (float x : {-plan.chassisSize.x * 0.35f, plan.chassisSize.x * 0.35f}) {
    engine::GameObject& lamp = Child(lights, x < 0 ? "Low Beam L" : "Low Beam R", {x, 0, 0});
    auto& light = lamp.AddComponent<engine::Light>(engine::LightType::Spot);
    light.setRange(40);
    light.setSpotAngle(60);
    light.setEnabled(false);
  }
  return root.AddComponent<VehicleController>();
}

// The plan is captured by value, so the template can be used after this call returns; its values
// are checked, and bad ones logged, at each build.
engine::Template StandardCarTemplate(std::string name, CarSpec plan) {
  return engine::Template(std::move(name),
                          [plan](engine::GameObject& root) { BuildStandardCar(root, plan); });
}

engine::Template WheelTemplate(std::string name, float radius) {
  return engine::Template(std::move(name),
                          [radius](engine::GameObject& root) { root.AddComponent<WheelModel>(radius); });
}

}  // namespace vehicle
