#pragma once
// The finish line's owner. At the finish it hides the line, shows the reward message, ends the
// race if it is still running (paying its drift coins) and pays RewardAmount coins.
#include <cstdint>

#include "platform/engine/engine.hpp"

class TriggerManagerV2 : public engine::Component {
 public:
  engine::Handle<engine::GameObject> FinnishLineCube;  // hidden at the finish
  engine::Handle<engine::GameObject> MoneyText;        // shown at the finish
  int32_t RewardAmount = 0;                            // coins

  void FinishRace();

 private:
  bool rewarded_ = false;
};
