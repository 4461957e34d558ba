/*
 * Turns a car design into a template that can build any number of copies of that car. The panel
 * meshes are built once, when the template is made, and every copy shares them. Each copy starts
 * as the standard car with the design's tuning, then is dressed, then given its kit: the looks
 * need the standard car's wheels and beams, and the kit paints panels that the looks have placed.
 */
#include "content/cars/car_assembly.hpp"

#include "content/cars/car_kit.hpp"
#include "content/cars/car_looks.hpp"
#include "content/cars/contact_shadow.hpp"
#include "content/cars/player_colour.hpp"
#include "content/sounds/car_sounds.hpp"
#include "game/customization/KZ_ModApplier.hpp"
#include "game/scenery/skid_marks.hpp"
#include "game/scenery/tyre_smoke.hpp"

namespace content {
namespace {

void Tune(engine::GameObject& root, vehicle::VehicleController& car, const CarDesign& design) {
  const CarTuning& t = design.tuning;
  car.maxEngineTorque = t.maxEngineTorque;
  car.maxSpeed = t.maxSpeed;
  car.brakeTorque = t.brakeTorque;
  car.tractionHelperStrength = t.tractionHelperStrength;
  car.maxSteerAngle = t.maxSteerAngle;
  car.highSpeedSteerAngle = t.highSpeedSteerAngle;
  car.drivetrain.finalDrive = t.finalDrive;
  car.tyres.peakFriction = t.peakFriction;
  car.tyres.slidingShare = t.slidingShare;
  car.tractionControl.enabled = true;  // full throttle off the line launches a player's car
  car.nitroEnabled = true;
  car.nitroCapacity = t.nitroSeconds;
  // The height comes from the chassis, the fore-and-aft place from the tuning.
  if (auto* body = root.GetComponent<engine::Rigidbody>())
    body->setCenterOfMass({0, design.chassis.centerOfMassHeight, t.centerOfMassZ});
}

void AssembleCar(engine::GameObject& root, const CarDesign& design, const BodyMeshes& meshes) {
  Tune(root, vehicle::BuildStandardCar(root, design.chassis), design);
  DressCar(root, design, meshes);
  AddContactShadow(root, design.chassis);
  AddCarKit(root, design);
  AddCarSounds(root);
  KZ_ModApplier::AddTo(root);
  root.AddComponent<PlayerColourFallback>();
  root.AddComponent<TyreSmoke>();
  root.AddComponent<SkidMarks>();
}

}  // namespace

std::shared_ptr<engine::Template> PlayerCarTemplate(const CarDesign& design) {
  // The build function keeps its own copy of the design, so the caller's may go once this returns.
  return std::make_shared<engine::Template>(
      design.name, [design, meshes = BuildBodyMeshes(design)](engine::GameObject& root) {
        AssembleCar(root, design, meshes);
      });
}

}  // namespace content
