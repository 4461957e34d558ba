#pragma once
// The finish line's trigger volume: any body entering it finishes at its TriggerManagerV2.
#include "game/race/TriggerManagerV2.hpp"
#include "platform/engine/engine.hpp"

class EndTriggerV2 : public engine::Component {
 public:
  engine::Handle<TriggerManagerV2> triggermanagerV2;

  void OnTriggerEnter(engine::Collider& other) override;
};
