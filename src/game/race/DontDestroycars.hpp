#pragma once
// Keeps a car alive across scene loads, until a Destroycars removes it by tag.
#include "platform/engine/engine.hpp"

class DontDestroycars : public engine::Component {
 public:
  void OnStarted() override;
};
