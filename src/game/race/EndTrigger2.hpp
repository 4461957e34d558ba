#pragma once
// A trigger volume: every body entering it completes the level at its GameManager2.
#include "game/race/GameManager2.hpp"
#include "platform/engine/engine.hpp"

class EndTrigger2 : public engine::Component {
 public:
  engine::Handle<GameManager2> gameManager2;

  void OnTriggerEnter(engine::Collider& other) override;
};
