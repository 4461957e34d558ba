#include "app/script/local_car.hpp"

#include "game/race/KZ_GameplayManager.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace app::script {

vehicle::VehicleController* LocalCar(std::string& why) {
  KZ_GameplayManager* race = KZ_GameplayManager::Instance();
  if (race) {
    vehicle::VehicleController* car = race->currentPlayerCar();
    if (!car) why = "the local car has not spawned yet";
    return car;
  }
  // Outside a race (free roam): the car the player sits in.
  const vehicle::VehicleSceneManager* scene = vehicle::VehicleSceneManager::Instance();
  vehicle::VehicleController* car = scene ? scene->activePlayerVehicle() : nullptr;
  if (!car) why = "no race is loaded and no car is being driven, so there is no local car";
  return car;
}

}  // namespace app::script
