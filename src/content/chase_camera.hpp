#pragma once
// The camera behind the local car: it follows the scene's active player vehicle from behind and
// above, easing towards its place so bumps and slides do not shake the view. While the car boosts
// on nitro the view widens a little, so the speed shows.
#include "platform/engine/engine.hpp"

namespace content {

class ChaseCamera : public engine::Component {
 public:
  float distance = 7;     // m behind the car
  float height = 2.6f;    // m above it
  float lookAhead = 4;    // m in front of the car the camera looks at
  float followRate = 6;   // how quickly the camera catches up, per second
  float nitroFovKick = 12;  // degrees the view widens while the car boosts
  float fovRate = 5;        // how quickly the view widens and narrows, per second

  void OnLateFrame() override;

 private:
  bool placed_ = false;
  float baseFov_ = 0;  // the camera's own field of view, read when first placed
};

// A camera object tagged "MainCamera" carrying the chase camera, in `scene`.
engine::GameObject& AddChaseCamera(engine::Scene& scene);

// A sun, a slowly turning sky and a soft ambient light for an outdoor track in `scene`; at night a faint moon, a dark
// sky, little ambient light and a dark haze, so headlights and street lights matter.
void AddDaylight(engine::Scene& scene, bool night);

}  // namespace content
