#pragma once
// The finish line's owner. At the finish it hides the line, shows the reward message (a label on
// it, if any, shows the amount: "+500"), ends the race if it is still running (paying its drift
// coins) and pays RewardAmount coins. It fires once.
#include <cstdint>

#include "platform/engine/engine.hpp"

class TriggerManagerV2 : public engine::Component {
 public:
  engine::Handle<engine::GameObject> FinnishLineCube;  // hidden at the finish
  engine::Handle<engine::GameObject> MoneyText;        // shown at the finish
  float MoneyTextSeconds = 2.5f;                       // how long it shows; 0 keeps it up
  int32_t RewardAmount = 0;                            // coins

  void FinishRace();
  // The coins this finish paid: RewardAmount once crossed, 0 before.
  int32_t rewardPaid() const { return crossed_ ? RewardAmount : 0; }

 private:
  engine::Routine HideMoneyText();

  bool crossed_ = false;
};
