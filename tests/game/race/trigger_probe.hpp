#pragma once
// A component for tests of trigger volumes: the race's zones and the tracks' bounds.
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

namespace race_test {

// Says which trigger volumes its object entered.
class TriggerProbe : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override { entered.push_back(other.objectName()); }
  std::vector<std::string> entered;
};

}  // namespace race_test
