#pragma once
// Hides its screen when told, from an OffTrigger.
#include "platform/engine/engine.hpp"

class TurnOffUI : public engine::Component {
 public:
  engine::Handle<engine::GameObject> CompleteLevelUI;

  void CompleteLevel();
};
