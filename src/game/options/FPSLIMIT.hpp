#pragma once
// Holds the frame rate at `target`: vertical sync off (so the target counts), and the target put
// back every frame should anything else change it.
#include <cstdint>

#include "platform/engine/engine.hpp"

class FPSLIMIT : public engine::Component {
 public:
  int32_t target = 60;  // frames per second

  void OnStarted() override;
  void OnFrame() override;
};
