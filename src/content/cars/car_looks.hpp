#pragma once
// What a player car looks like: a painted body with its glass and roof, lamps at both ends that
// light with the headlights, the haunches its design asks for, and tyres on rims. Spoilers and
// the other body-kit parts are the car kit's (car_kit.hpp).
#include <memory>

#include "content/cars/car_design.hpp"
#include "platform/engine/engine.hpp"

namespace content {

// The body's panels, built once per design and shared by every copy of the car.
struct BodyMeshes {
  std::shared_ptr<const engine::Mesh> body;
  std::shared_ptr<const engine::Mesh> glass;
};
BodyMeshes BuildBodyMeshes(const CarDesign& design);

// Dresses `root`, a standard car built from design.chassis, and aims its headlights from the lamps.
void DressCar(engine::GameObject& root, const CarDesign& design, const BodyMeshes& meshes);

// A tyre round a rim on a wheel model, its axle across the car.
void DressWheel(engine::GameObject& model, const WheelStyle& style, float radius);

}  // namespace content
