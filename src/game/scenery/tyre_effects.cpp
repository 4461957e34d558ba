#include "game/scenery/tyre_effects.hpp"

namespace tyre_effects {
namespace {

// m/s the contact patch skids at: a cornering tyre's scrub stays under the first, a drift's rear
// tyres pass the second.
constexpr float kSlideStart = 2.5f, kFullSlide = 10;

}  // namespace

float SlideLevel(float slideMetresPerSecond) {
  return engine::Clamp01((slideMetresPerSecond - kSlideStart) / (kFullSlide - kSlideStart));
}

float SlideLevel(const vehicle::WheelCollider& wheel) { return SlideLevel(vehicle::TyreSlideSpeed(wheel)); }

bool Drawn(engine::Engine& engine) { return engine.Get<engine::RenderSystem>().device().drawsEffects(); }

}  // namespace tyre_effects
