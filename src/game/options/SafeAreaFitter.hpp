#pragma once
// Keeps its own interface rect inside the screen's safe area (clear of notches and rounded
// corners), every frame, so it follows turns of the screen and changes of the window's size.
#include "platform/engine/engine.hpp"

class SafeAreaFitter : public engine::Component {
 public:
  void OnFrame() override;
};
