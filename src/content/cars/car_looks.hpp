#pragma once
// What a player car looks like: a painted body with its wheel arches, cabin and mirrors, its
// windows, dark wheel wells, lamps in their housings at both ends that light with the headlights,
// a grille, the haunches its design asks for, and tyres on rims. Spoilers and the other body-kit
// parts are the car kit's (car_kit.hpp).
#include "content/cars/body_meshes.hpp"
#include "content/cars/car_design.hpp"
#include "platform/engine/engine.hpp"

namespace content {

// Dresses `root`, a standard car built from design.chassis, and aims its headlights from the lamps.
void DressCar(engine::GameObject& root, const CarDesign& design, const BodyMeshes& meshes);

// A tyre round a rim on a wheel model, its axle across the car.
void DressWheel(engine::GameObject& model, const WheelStyle& style, float radius);

}  // namespace content
