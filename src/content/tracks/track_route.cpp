#include "content/tracks/track_route.hpp"

namespace content {

vehicle::Autopilot* DriveWithAutopilot(vehicle::VehicleController& car, bool provokeDrifts) {
  const auto* route = car.engine().FindFirst<TrackRoute>();
  if (!route) {
    engine::Log().Error("DriveWithAutopilot: no track is loaded; '" + car.objectName() + "' stays put");
    return nullptr;
  }
  auto& pilot = car.gameObject().AddComponent<vehicle::Autopilot>();
  pilot.waypoints = route->waypoints;
  pilot.provokeDrifts = provokeDrifts;
  return &pilot;
}

}  // namespace content
