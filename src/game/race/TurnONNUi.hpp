#pragma once
// Shows its screen when told, from an ONNTrigger.
#include "platform/engine/engine.hpp"

class TurnONNUi : public engine::Component {
 public:
  engine::Handle<engine::GameObject> CompleteLevelUI;

  void CompleteLevel();
};
