#pragma once
// For a button: destroys every object tagged "carsReadyDestroy", kept alive across scene loads or not.
#include <vector>

#include "platform/engine/engine.hpp"

class Destroycars : public engine::Component {
 public:
  void DestroyTheUndestroyable();

 private:
  std::vector<engine::Handle<engine::GameObject>> Player_;  // found by the last call
};
