#include "game/scenery/skid_marks.hpp"

#include "game/scenery/tyre_effects.hpp"

namespace {

// m above the contact patch: just over the road's paint and its lines, which lie a little above
// the ground's collider.
constexpr float kLift = 0.09f;
// m between two points of a strip beyond which the tyre has jumped (a reset, a respawn): the strip
// starts again there rather than drawing a streak across.
constexpr float kJump = 3;
constexpr float kLeastOpacity = 0.35f;  // of a quad from a barely sliding tyre; a full slide's is 1

}  // namespace

void SkidMarks::OnStarted() {
  car_ = GetComponent<vehicle::VehicleController>();
  if (!car_ || !tyre_effects::Drawn(engine())) {
    setEnabled(false);
    return;
  }
  marks_ = &gameObject().AddComponent<engine::SurfaceMarks>(kCapacity);
  strips_.assign(car_->wheels().size(), {});
}

void SkidMarks::OnFrame() {
  const vehicle::VehicleController* car = car_.get();
  if (!car || !marks_) return;
  const auto& wheels = car->wheels();
  for (size_t i = 0; i < wheels.size() && i < strips_.size(); ++i) {
    const float level = tyre_effects::SlideLevel(*wheels[i]);
    if (level <= 0)
      strips_[i].open = false;
    else
      Lay(*wheels[i], level, strips_[i]);
  }
}

void SkidMarks::Lay(const vehicle::WheelCollider& wheel, float level, Strip& strip) {
  const engine::Vec3 normal = wheel.hitNormal();
  const engine::Vec3 point = wheel.hitPoint() + normal * kLift;
  const float length = engine::Distance(point, strip.last);
  if (!strip.open || length > kJump) {
    strip = {true, false, point, {}, {}};
    return;
  }
  if (length < kSegmentLength) return;
  const engine::Vec3 across = engine::Cross(normal, (point - strip.last) / length).Normalized() * (kWidth / 2);
  const engine::Vec3 fromLeft = strip.joined ? strip.lastLeft : strip.last - across;
  const engine::Vec3 fromRight = strip.joined ? strip.lastRight : strip.last + across;
  const engine::Vec3 toLeft = point - across, toRight = point + across;
  marks_->Add({fromLeft, fromRight, toRight, toLeft}, kLeastOpacity + (1 - kLeastOpacity) * level);
  strip = {true, true, point, toLeft, toRight};
}
