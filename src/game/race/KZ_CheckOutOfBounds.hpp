#pragma once
// A volume the track's cars must not reach (below the track, past its edge). A player car entering
// it is stopped and put back on the race's first spawn point, online as well as offline; other
// bodies are left alone.
#include "platform/engine/engine.hpp"

class KZ_CheckOutOfBounds : public engine::Component {
 public:
  bool reposition = true;

  void OnTriggerEnter(engine::Collider& other) override;
};
