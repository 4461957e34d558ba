/*
 * Puts a car under an autopilot loaded with the first route found in its engine.
 */
#include "platform/vehicle/autopilot_route.hpp"

#include "platform/engine/log.hpp"
#include "platform/engine/runtime.hpp"

namespace vehicle {

Autopilot* DriveWithAutopilot(VehicleController& car, bool provokeDrifts) {
  const auto* route = car.engine().FindFirst<AutopilotRoute>();
  if (!route) {
    engine::Log().Error("DriveWithAutopilot: no track is loaded; '" + car.objectName() + "' stays put");
    return nullptr;
  }
  auto& pilot = car.gameObject().AddComponent<Autopilot>();
  // Copied, so later route edits don't reach this pilot; its next Drive builds the path from them.
  pilot.waypoints = route->waypoints;
  pilot.provokeDrifts = provokeDrifts;
  pilot.clearance = route->clearance;
  return &pilot;
}

}  // namespace vehicle
