#pragma once
// The headless demo's, the benchmarks' and the whole-race tests' driver: the autopilot at the wheel
// of the player's car.
#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace content {

// While it lives, every car the gameplay manager spawns is handed to the autopilot at once, provoking
// drifts: the headless demo, the race benchmarks and the tests of whole races.
class AutopilotOnSpawn {
 public:
  AutopilotOnSpawn();
  ~AutopilotOnSpawn();
  AutopilotOnSpawn(const AutopilotOnSpawn&) = delete;
  AutopilotOnSpawn& operator=(const AutopilotOnSpawn&) = delete;

 private:
  engine::SubscriptionId spawned_;
};

}  // namespace content
