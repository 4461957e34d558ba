#pragma once
// The track panel's choice of how many rivals an offline race has: shows the stored number (0 while
// none is stored) each time it is enabled, and stores the number its buttons step to, 0 to 7.
#include "platform/engine/engine.hpp"

class RivalsChoice : public engine::Component {
 public:
  engine::Handle<engine::Text> count;

  void OnEnabled() override;
  // For the panel's buttons: one rival fewer (-1) or more (+1), held inside 0 to 7.
  void Step(int by);
};
