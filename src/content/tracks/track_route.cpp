/*
 * Subscribes a handler that switches on the autopilot for each spawned car, and drops it by its id
 * on destruction.
 */
#include "content/tracks/track_route.hpp"

#include "game/race/KZ_GameplayManager.hpp"
#include "game/race/KZ_PlayerManager.hpp"

namespace content {

AutopilotOnSpawn::AutopilotOnSpawn()
    : spawned_(KZ_GameplayManager::OnPlayerSpawned.Subscribe([](KZ_PlayerManager* scorer) {
        // A scorer without a car is passed over.
        if (scorer && scorer->CarController()) vehicle::DriveWithAutopilot(*scorer->CarController(), true);
      })) {}

AutopilotOnSpawn::~AutopilotOnSpawn() { KZ_GameplayManager::OnPlayerSpawned.Unsubscribe(spawned_); }

}  // namespace content
