#pragma once
// The standard car: a chassis box on a 1,200 kg rigidbody, four ray-cast wheels with models, two
// low-beam headlights and the controller. Content builds its cars with it and tunes what it needs.
#include <string>
#include <string_view>

#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/template.hpp"

namespace vehicle {

class VehicleController;

// The tag of every car the standard car builds; what the race's volumes look for.
inline constexpr std::string_view kCarTag = "Player";

struct CarSpec {
  float mass = 1200;                           // kg
  engine::Vec3 chassisSize{1.8f, 0.9f, 4.3f};  // m, width, height, length
  float chassisHeight = 0.75f;                 // m from the ground to the box's centre at rest
  float wheelBase = 2.6f;                      // m between the axles
  float track = 1.56f;                         // m between the wheels of an axle
  float wheelRadius = 0.34f;                   // m
  float suspensionDistance = 0.2f;             // m
  float centerOfMassHeight = -0.25f;           // m below the box's centre: the body sits low
  int layer = 8;                               // the car's own layer; its wheels' rays leave it out
};

// Adds the parts of a car to `root` (which must have none yet) and returns its controller.
VehicleController& BuildStandardCar(engine::GameObject& root, const CarSpec& plan = {});
// A car template named `name` that builds the standard car.
engine::Template StandardCarTemplate(std::string name, CarSpec plan = {});
// A wheel template (a model with a WheelModel) of the given radius.
engine::Template WheelTemplate(std::string name, float radius);

}  // namespace vehicle
