#include "content/tracks/track_route.hpp"

#include "game/race/KZ_GameplayManager.hpp"
#include "game/race/KZ_PlayerManager.hpp"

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
  pilot.clearance = route->clearance;
  return &pilot;
}

AutopilotOnSpawn::AutopilotOnSpawn()
    : spawned_(KZ_GameplayManager::OnPlayerSpawned.Subscribe([](KZ_PlayerManager* scorer) {
        if (scorer && scorer->CarController()) DriveWithAutopilot(*scorer->CarController(), true);
      })) {}

AutopilotOnSpawn::~AutopilotOnSpawn() { KZ_GameplayManager::OnPlayerSpawned.Unsubscribe(spawned_); }

}  // namespace content
