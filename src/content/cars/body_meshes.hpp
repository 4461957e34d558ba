#pragma once
// The panels of a car's body, built once per design from its looks and shared by every copy of the
// car: the painted shell (body with its wheel arches, the cabin with its roof and pillars, the door
// mirrors), the windows laid on the cabin, the dark trim (the wells behind the wheels, the head
// lamps' bezels, the grille, the diffuser), and the flared rear haunches a design may ask for. The
// arches clear the largest wheel the garage fits. Few pieces: every draw costs on the software
// renderer, twice over where the car throws its shadow.
#include <memory>

#include "content/cars/car_design.hpp"
#include "platform/engine/engine.hpp"

namespace content {

struct BodyMeshes {
  std::shared_ptr<const engine::Mesh> body;   // takes the paint
  std::shared_ptr<const engine::Mesh> glass;  // windscreen, rear window and side windows
  std::shared_ptr<const engine::Mesh> trim;   // in the trim colour
  std::shared_ptr<const engine::Mesh> haunchLeft, haunchRight;  // painted; none without an arch flare
};
BodyMeshes BuildBodyMeshes(const CarDesign& design);

// The wheel arches' radius: the largest wheel the car may wear, with air over it.
float ArchRadius(const CarDesign& design);

}  // namespace content
