#pragma once
// The menu camera: circles the showroom spot at a fixed distance, turns slowly on its own and
// follows drags. It moves in unscaled time, so it settles even while the game's time scale is 0.
#include "platform/engine/engine.hpp"

class KZ_ShowroomCamera : public engine::Component {
 public:
  static constexpr float kSmoothingRate = 10;  // per second, whatever smoothingFactor says

  engine::Handle<engine::GameObject> target;  // the point the camera circles
  float distance = 8;                         // m
  bool orbitingNow = true;
  float orbitSpeed = 5;  // degrees per second of game time
  bool smooth = true;
  float smoothingFactor = 5;  // kept as authored
  float minY = 5;             // degrees
  float maxY = 35;            // degrees
  bool draggingNow = false;   // kept as set
  float dragSpeed = 10;
  float orbitX = 0;  // degrees; never wrapped
  float orbitY = 0;  // degrees

  // Turns the orbit by a drag's movement in pixels; dragging up lowers the camera.
  void OnDrag(const engine::PointerEventData& eventData);
  void SetDrag(bool dragging) { draggingNow = dragging; }
  void ToggleAutoRotation(bool rotate) { orbitingNow = rotate; }
  // The angle wrapped once by 360 either way, then limited to min..max.
  static float ClampAngle(float angle, float min, float max);

  void OnFrame() override;
  void OnLateFrame() override;
};
