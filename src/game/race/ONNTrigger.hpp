#pragma once
// A trigger volume: every body entering it shows the screen of its TurnONNUi.
#include "game/race/TurnONNUi.hpp"
#include "platform/engine/engine.hpp"

class ONNTrigger : public engine::Component {
 public:
  engine::Handle<TurnONNUi> gameManager2;

  void OnTriggerEnter(engine::Collider& other) override;
};
