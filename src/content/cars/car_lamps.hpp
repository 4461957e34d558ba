#pragma once
// The lenses of a car's head and tail lamps glow while its low-beam headlights are on, so the car
// reads as lit from behind as well as from the beams in front. The controller switches the beams
// themselves; this follows the same flag for the lenses.
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace content {

class CarLamps final : public engine::Component {
 public:
  // `lens` glows `glow` while the lamps are lit and not at all otherwise.
  void AddLens(engine::MeshRenderer& lens, engine::Color glow);
  bool lit() const { return lit_; }

  void OnCreated() override;
  void OnFrame() override;

 private:
  struct Lens {
    engine::Handle<engine::MeshRenderer> renderer;
    engine::Color glow;
  };
  void Light(bool on);

  engine::Handle<vehicle::VehicleController> car_;
  std::vector<Lens> lenses_;
  bool lit_ = false;
};

}  // namespace content
