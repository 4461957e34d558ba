#pragma once
// A touch pad of the on-screen walker controls: dragging across it writes the active walker's
// RunAxis (a stick: the drag from where the press began, over `radius`, at most 1) or LookAxis
// (the drag's movement each frame, in degrees over the walker's lookSpeed per pixel). Letting go
// puts the axis back at rest.
#include "platform/engine/engine.hpp"

class CharacterControl;

class WalkerPad : public engine::Component, public engine::DragHandler {
 public:
  enum class Axis { Run, Look };
  Axis axis = Axis::Run;
  float radius = 120;         // canvas pixels of drag for a full stick
  float lookPerPixel = 0.15f;

  void OnBeginDrag(const engine::PointerEventData& event) override;
  void OnDrag(const engine::PointerEventData& event) override;
  void OnEndDrag(const engine::PointerEventData& event) override;
  void OnLateFrame() override;

 private:
  static CharacterControl* ActiveWalker();
  bool dragging_ = false;
  engine::Vec2 frameLook_;
};
