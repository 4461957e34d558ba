#pragma once
// The finish line's trigger volume: any body entering it finishes at its TriggerManagerV2.
//
// Online, other players' cars are ghosts here (their colliders are off, so they set off no trigger),
// yet the line fires on them too: every physics step it looks whether the copy of a racing player's
// car stands inside its box.
#include "game/race/TriggerManagerV2.hpp"
#include "platform/engine/engine.hpp"

class EndTriggerV2 : public engine::Component {
 public:
  engine::Handle<TriggerManagerV2> triggermanagerV2;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnPhysicsStep() override;

 private:
  bool ACopyIsInside() const;
};
