#pragma once
// One player car from its design: the standard car built to the design's chassis and tuned, dressed
// in its looks, with its sounds, its drift scorer and its network identity.
#include <memory>

#include "content/cars/car_design.hpp"
#include "platform/engine/engine.hpp"

namespace content {

// The template "Player Cars/<name>" registers: every copy is built by AssembleCar.
std::shared_ptr<engine::Template> PlayerCarTemplate(const CarDesign& design);

}  // namespace content
