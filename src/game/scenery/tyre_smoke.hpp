#pragma once
// Smoke from each sliding tyre of the car it sits on: the more a tyre slides, the more puffs it
// throws (tyre_effects::SlideLevel), each thrown with a share of the car's speed there, so that the
// smoke trails in the car's wake, rising, spreading and fading. The puffs go into a particle system
// on the car, made as the car starts; a run whose device draws no effects (headless) makes none and
// this component does nothing.
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

class TyreSmoke final : public engine::Component {
 public:
  // Puffs the car keeps at most; a new one past that replaces the oldest.
  static constexpr size_t kCapacity = 32;
  // Puffs a second from a tyre sliding fully.
  static constexpr float kFullRate = 10;

  // Puffs a second from a tyre at this slide level (0 to 1).
  static float PuffsPerSecond(float slideLevel);
  // nullptr where no effects are drawn.
  engine::ParticleSystem* smoke() const { return smoke_.get(); }

  void OnStarted() override;
  void OnFrame() override;

 private:
  engine::Handle<vehicle::VehicleController> car_;
  engine::Handle<engine::ParticleSystem> smoke_;
  std::vector<float> owed_;  // per wheel, the fraction of a puff carried into the next frame
};
