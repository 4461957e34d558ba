/*
 * Looks up the race manager, then its current player car, and when either is null explains in
 * `why` which one was missing.
 */
#include "app/script/local_car.hpp"

#include "game/race/KZ_GameplayManager.hpp"

namespace app::script {

vehicle::VehicleController* LocalCar(std::string& why) {
  KZ_GameplayManager* race = KZ_GameplayManager::Instance();
  vehicle::VehicleController* car = race ? race->currentPlayerCar() : nullptr;
  if (!car) why = race ? "the local car has not spawned yet" : "no race is loaded, so there is no local car";
  return car;
}

}  // namespace app::script
