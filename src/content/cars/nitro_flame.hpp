#pragma once
// The nitro's flames: while the car boosts, a flickering orange flame burns at each exhaust and an
// orange glow lights the road behind; otherwise both are out.
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace content {

class NitroFlame final : public engine::Component {
 public:
  bool burning() const { return burning_; }

  void OnCreated() override;
  void OnFrame() override;

 private:
  friend void AddNitroFlames(engine::GameObject& car, float exhaustY, float exhaustZ, float exhaustSpread);
  void Burn(bool on);

  engine::Handle<vehicle::VehicleController> car_;
  std::vector<engine::Handle<engine::GameObject>> flames_;
  engine::Handle<engine::Light> glow_;
  bool burning_ = false;
};

// Flames at two exhausts `exhaustSpread` m either side of the car's centre line, at `exhaustY` and
// `exhaustZ` in the car's frame, pointing backwards, and the component that lights them.
void AddNitroFlames(engine::GameObject& car, float exhaustY, float exhaustZ, float exhaustSpread);

}  // namespace content
