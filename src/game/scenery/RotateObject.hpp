#pragma once
// A prop that spins about its own forward (z) axis by a fixed step every frame: the faster the
// frame rate, the faster it turns (30 degrees a second at 60 frames, 15 at 30).
#include "platform/engine/engine.hpp"

class RotateObject : public engine::Component {
 public:
  void OnFrame() override { transform().Rotate({0, 0, speed}); }

 private:
  float speed = 0.5f;  // degrees per frame
};
