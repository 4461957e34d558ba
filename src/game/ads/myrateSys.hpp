#pragma once
// The rate button: opens the game's own page (the "Ads" asset's rateUrl) with the system's web
// opener, which takes only http and https addresses and never runs a shell.
#include "platform/engine/engine.hpp"

class myrateSys : public engine::Component {
 public:
  void Rate();
};
