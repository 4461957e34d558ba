#pragma once
// The publisher's coin buttons: each adds a fixed amount to the coin balance.
#include "platform/engine/engine.hpp"

class AddCoinsWithButton : public engine::Component {
 public:
  void AddMoneyy5000();
  void AddMoneyy2500();
  void AddMoneyy3000();
};
