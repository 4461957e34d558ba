#pragma once
// Black marks on the road under each sliding tyre of the car it sits on: while a tyre slides
// (tyre_effects::SlideLevel) it lays a strip behind it, a quad every few tens of centimetres, each
// joined to the last, darker the harder it slides; a tyre that stops sliding ends its strip. The
// quads go into surface marks on the car, made as the car starts, which keep the race's newest
// kCapacity and fade with age; a run whose device draws no effects (headless) makes none and this
// component does nothing.
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

class SkidMarks final : public engine::Component {
 public:
  // Quads the car keeps at most, about 460 m of one tyre's strip; the oldest go first.
  static constexpr size_t kCapacity = 768;
  static constexpr float kSegmentLength = 0.6f;  // m a tyre slides between two quads
  static constexpr float kWidth = 0.24f;         // m, a tyre's tread

  // nullptr where no effects are drawn.
  engine::SurfaceMarks* marks() const { return marks_.get(); }

  void OnStarted() override;
  void OnFrame() override;

 private:
  // The strip one tyre is laying.
  struct Strip {
    bool open = false;
    bool joined = false;  // a quad has been laid, so the next starts at its far edge
    engine::Vec3 last;    // the strip's end on the ground
    engine::Vec3 lastLeft, lastRight;
  };
  void Lay(const vehicle::WheelCollider& wheel, float level, Strip& strip);

  engine::Handle<vehicle::VehicleController> car_;
  engine::Handle<engine::SurfaceMarks> marks_;
  std::vector<Strip> strips_;  // one per wheel
};
