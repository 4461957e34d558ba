#pragma once
// Owns a level-complete screen and shows it when the level is complete.
#include "platform/engine/engine.hpp"

class GameManager2 : public engine::Component {
 public:
  engine::Handle<engine::GameObject> CompleteLevelUI;

  void CompleteLevel();
};
