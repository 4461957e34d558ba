#include "content/cars/car_designs.hpp"

namespace content {
namespace {

// Every stock engine is one the tyres out-grip from about 50 km/h, once traction control has put
// the launch down, so that each engine level the garage sells shows on the road; the level-5
// engine doubles it (car_kit.cpp).

CarDesign Coupe() {
  CarDesign d;
  d.name = "Coupe";
  d.tuning.maxEngineTorque = 225;
  return d;
}

CarDesign Drifter() {
  CarDesign d;
  d.name = "Drifter";
  d.chassis.mass = 1050;
  d.chassis.chassisSize = {1.74f, 0.8f, 4.05f};
  d.chassis.chassisHeight = 0.68f;
  d.chassis.wheelBase = 2.45f;
  d.chassis.track = 1.5f;
  d.chassis.wheelRadius = 0.32f;
  d.chassis.suspensionDistance = 0.18f;
  // Short gears, a wide lock and tyres that keep most of their grip past the peak hold a slide;
  // the weight sits towards the driven rear.
  d.tuning = {.maxEngineTorque = 250,
              .maxSpeed = 175,
              .brakeTorque = 2500,
              .tractionHelperStrength = 0.3f,
              .maxSteerAngle = 55,
              .highSpeedSteerAngle = 11,
              .finalDrive = 4.2f,
              .peakFriction = 1.05f,
              .slidingShare = 0.88f,
              .centerOfMassZ = -0.2f};
  CarLooks& l = d.looks;
  l.paint = {0.42f, 0.82f, 0.12f};
  l.clearance = 0.33f;
  l.beltLine = 0.8f;
  l.roofLine = 1.18f;
  l.noseDrop = 0.22f;
  l.tailDrop = 0.02f;
  l.cabinFront = 0.35f;
  l.cabinRear = -1.0f;
  l.screenRake = 0.6f;
  l.rearRake = 0.3f;
  l.tailLampWidth = 0.3f;
  l.wingHeight = 0.3f;
  l.wheels = {.width = 0.22f, .rimShare = 0.66f, .rim = {0.78f, 0.56f, 0.22f}};
  return d;
}

CarDesign Gt() {
  CarDesign d;
  d.name = "GT";
  d.chassis.mass = 1450;
  d.chassis.chassisSize = {1.94f, 0.86f, 4.65f};
  d.chassis.chassisHeight = 0.74f;
  d.chassis.wheelBase = 2.8f;
  d.chassis.track = 1.64f;
  d.chassis.wheelRadius = 0.36f;
  d.chassis.suspensionDistance = 0.18f;
  d.chassis.centerOfMassHeight = -0.28f;
  // A big engine on tall gears, sticky tyres under a rear-biased weight to put the power down,
  // strong brakes and a firm helper: fast, and it takes a committed throw to get it sideways.
  d.tuning = {.maxEngineTorque = 425,
              .maxSpeed = 270,
              .brakeTorque = 3800,
              .tractionHelperStrength = 0.45f,
              .maxSteerAngle = 42,
              .highSpeedSteerAngle = 8,
              .finalDrive = 3.3f,
              .peakFriction = 1.35f,
              .slidingShare = 0.8f,
              .centerOfMassZ = -0.18f};
  CarLooks& l = d.looks;
  l.paint = {0.06f, 0.14f, 0.42f};
  l.stripe = {0.92f, 0.92f, 0.9f, 1};
  l.clearance = 0.36f;
  l.beltLine = 0.9f;
  l.roofLine = 1.26f;
  l.noseDrop = 0.08f;
  l.tailDrop = 0.06f;
  l.cabinFront = 0.15f;
  l.cabinRear = -1.45f;
  l.screenRake = 0.62f;
  l.rearRake = 0.5f;
  l.tailLightBar = true;
  l.archFlare = 0.07f;
  l.wheels = {.width = 0.28f, .rimShare = 0.62f, .rim = {0.86f, 0.86f, 0.9f}};
  return d;
}

}  // namespace

const std::vector<CarDesign>& PlayerCarDesigns() {
  static const std::vector<CarDesign> designs{Coupe(), Drifter(), Gt()};
  return designs;
}

const std::vector<WheelDesign>& WheelDesigns() {
  static const std::vector<WheelDesign> wheels{
      {"Stock", 0.34f, WheelStyle{}},
      {"Sport", 0.35f, {.width = 0.26f, .rimShare = 0.72f, .rim = {0.85f, 0.66f, 0.2f}}},
      {"Turbine", 0.36f, {.width = 0.28f, .rimShare = 0.7f, .rim = {0.12f, 0.12f, 0.14f}}},
      {"Deep Dish", 0.35f, {.width = 0.3f, .rimShare = 0.78f, .rim = {0.9f, 0.9f, 0.95f}}},
  };
  return wheels;
}

}  // namespace content
