#pragma once
// Fitting other wheels: every wheel of the car gets a fresh copy of the wheel template as its
// visible model, in place of the one it had. The template's root carries a WheelModel that says how
// big the wheel is; with applyRadius the wheel colliders take that radius.
#include "platform/engine/object.hpp"
#include "platform/engine/template.hpp"

namespace vehicle {

class VehicleController;

class WheelModel final : public engine::Component {
 public:
  explicit WheelModel(float wheelRadius = 0.34f) : radius(wheelRadius) {}
  float radius;  // m
};

// False (with an error line naming the template) when applyRadius is asked for and the template
// has no usable WheelModel; the new models are fitted all the same and the radius is kept.
bool ChangeWheels(VehicleController& car, const engine::Template& wheel, bool applyRadius);

}  // namespace vehicle
