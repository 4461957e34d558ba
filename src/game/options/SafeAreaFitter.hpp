#pragma once
// Keeps its own interface rect inside the screen's safe area (clear of notches and rounded
// corners), every frame, so it follows turns of the screen and changes of the window's size.
#include "platform/engine/engine.hpp"

class SafeAreaFitter : public engine::Component {
 public:
  void OnFrame() override;
};

// The anchors that put a rect on `area` of a `width` x `height` pixel surface.
struct SafeAnchors {
  engine::Vec2 min, max;
};
SafeAnchors AnchorsFor(const engine::Rect& area, float width, float height);
