#pragma once
// The cars a player can own, under "Player Cars/", and the wheels under "Wheels/".
namespace engine {
class Resources;
}

namespace content {

void RegisterPlayerCars(engine::Resources& resources);

}  // namespace content
