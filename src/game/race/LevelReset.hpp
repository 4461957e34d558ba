#pragma once
// For a button: loads the active scene again.
#include "platform/engine/engine.hpp"

class LevelReset : public engine::Component {
 public:
  void Reset();
};
