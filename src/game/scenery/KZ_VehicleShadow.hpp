#pragma once
// A flat contact shadow under a car: a quad on a child of the car that lies flat below the rear
// wheels, turns with the car's yaw and is switched off while the car rolls or pitches far (a car on
// its side or its nose casts no patch). The renderer backend draws the quad as a soft dark blob
// (engine::kContactShadowShader); the planar shadows of the body are drawn besides it.
#include "platform/engine/engine.hpp"

namespace vehicle {
class VehicleController;
}

class KZ_VehicleShadow : public engine::Component {
 public:
  // Beyond these the car's rotation, as a quaternion's |z| (roll) and |x| (pitch), shows no shadow.
  static constexpr float kMaxRoll = 0.35f;
  static constexpr float kMaxPitch = 0.4f;

  // m the quad lies below the point twice the rear wheel's suspension travel under its wheel object
  // (a negative drop raises it). The default suits wheel objects that sit well above the axle; the
  // game's cars, whose wheel objects sit at the top of their travel, set their own.
  float dropBelowWheel = 0.9f;

  void OnStarted() override;
  void OnFrame() override;

 private:
  engine::Handle<vehicle::VehicleController> carControllerV3;
  engine::Handle<engine::MeshRenderer> meshRenderer;
};
