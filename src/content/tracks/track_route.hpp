#pragma once
// The loop a track's autopilot follows, kept with the track, and the hand-over of a car to it.
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace content {

class TrackRoute : public engine::Component {
 public:
  std::vector<engine::Vec3> waypoints;  // a closed loop, in driving order
  float clearance = 0;                  // m from the loop to the walls either side; 0: none near
};

// Hands `car` to an autopilot that follows the loaded track's route; null (with an error) when no
// track is loaded.
vehicle::Autopilot* DriveWithAutopilot(vehicle::VehicleController& car, bool provokeDrifts);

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
