/*
 * Prefers the race: when a gameplay manager exists its answer is final, and a missing car there is
 * reported rather than replaced by a walker's vehicle. `why` is written only when null is
 * returned.
 */
#include "app/script/local_car.hpp"

#include "game/race/KZ_GameplayManager.hpp"
#include "platform/enterexit/enterexit.hpp"

namespace app::script {

vehicle::VehicleController* LocalCar(std::string& why) {
  KZ_GameplayManager* race = KZ_GameplayManager::Instance();
  if (race) {
    vehicle::VehicleController* car = race->currentPlayerCar();
    if (!car) why = "the local car has not spawned yet";
    return car;
  }
  // Outside a race (free roam): the car this machine's walker sits in.
  const enterexit::EnterExitManager* walking = enterexit::EnterExitManager::Instance();
  // Each link can be absent: the manager, its active player, or a vehicle around that player.
  const enterexit::EnterExitPlayer* walker = walking ? walking->activePlayer() : nullptr;
  vehicle::VehicleController* car = walker && walker->vehicle() ? walker->vehicle()->car() : nullptr;
  if (!car) why = "no race is loaded and no car is being driven, so there is no local car";
  return car;
}

}  // namespace app::script
