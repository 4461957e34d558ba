#pragma once
// The loop a track's autopilot follows, kept with the track, and the hand-over of a car to it.
#include <vector>

#include "platform/engine/object.hpp"
#include "platform/vehicle/autopilot.hpp"

namespace vehicle {

class AutopilotRoute : public engine::Component {
 public:
  std::vector<engine::Vec3> waypoints;  // a closed loop, in driving order
  float clearance = 0;                  // m from the loop to the walls either side; 0: none near
};

// Hands `car` to an autopilot that follows the loaded track's route; null (with an error) when no
// track is loaded.
Autopilot* DriveWithAutopilot(VehicleController& car, bool provokeDrifts);

}  // namespace vehicle
