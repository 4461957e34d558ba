#include "content/cars/player_cars.hpp"

#include <memory>

#include "content/cars/car_looks.hpp"
#include "content/sounds/car_sounds.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "platform/engine/engine.hpp"

namespace content {

void RegisterPlayerCars(engine::Resources& resources) {
  resources.Register("Player Cars/Coupe", std::make_shared<engine::Template>("Coupe", [](engine::GameObject& root) {
                       const vehicle::CarSpec plan;
                       vehicle::BuildStandardCar(root, plan);
                       DressStandardCar(root, plan, {0.85f, 0.12f, 0.1f});
                       AddCarSounds(root);
                       KZ_PlayerManager::AddTo(root);
                     }));
  resources.Register("Wheels/Stock", std::make_shared<engine::Template>("Stock", nullptr));
}

}  // namespace content
