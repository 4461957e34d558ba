#pragma once
// A trigger volume: every body entering it hides the screen of its TurnOffUI.
#include "game/race/TurnOffUI.hpp"
#include "platform/engine/engine.hpp"

class OffTrigger : public engine::Component {
 public:
  engine::Handle<TurnOffUI> gameManager2;

  void OnTriggerEnter(engine::Collider& other) override;
};
