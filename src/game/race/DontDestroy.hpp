#pragma once
// Keeps its object (with its whole hierarchy) alive across scene loads, until a Destroy removes it by tag.
#include "platform/engine/engine.hpp"

class DontDestroy : public engine::Component {
 public:
  void OnStarted() override;
};
