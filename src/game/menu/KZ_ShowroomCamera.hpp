#pragma once
// The menu camera: circles the showroom spot at a fixed distance, turns slowly on its own and
// follows drags. It moves in unscaled time, so it settles even while the game's time scale is 0.
//
// It also frames the car beside the interface: while a part of `framedBeside` is shown on one side
// of the screen (the garage's class buttons, an open shop panel), the camera slides sideways, keeping
// its view direction, so that the target sits in the middle of the width those parts leave free, and
// backs off when the car would not fit there. The parts' rects are read every frame, so the framing
// follows any window size and any layout.
#include <vector>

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

  std::vector<engine::Handle<engine::GameObject>> framedBeside;  // interface parts the car keeps clear of
  float frameRadius = 2.6f;       // m the shown car reaches round the target, whichever way it faces
  float maxFrameDistance = 11.5f;  // m the camera may back off to (it stays inside the showroom)

  // The screen's width left free by the shown parts of `framedBeside`, from 0 (left) to 1 (right).
  struct FreeSpan {
    float from = 0, to = 1;
    float middle() const { return (from + to) / 2; }
  };
  FreeSpan FreeArea() const;

  // Turns the orbit by a drag's movement in pixels; dragging up lowers the camera.
  void OnDrag(const engine::PointerEventData& eventData);
  void SetDrag(bool dragging) { draggingNow = dragging; }
  void ToggleAutoRotation(bool rotate) { orbitingNow = rotate; }
  // The angle wrapped once by 360 either way, then limited to min..max.
  static float ClampAngle(float angle, float min, float max);

  void OnFrame() override;
  void OnLateFrame() override;

 private:
  // Where the camera stands, in its own axes from the target, to frame the car in the free area.
  engine::Vec3 FramingOffset() const;
};
