/*
 * Records where each enabled enterable car stands once, at start, then tests the walker and those
 * cars every frame against a box that has a floor but no ceiling. The list is not refreshed, so a
 * car enabled later has no recorded spot and is not brought back here.
 */
#include "game/multiplayer/free_roam_bounds.hpp"

#include <cmath>

#include "game/character/CharacterControl.hpp"
#include "game/multiplayer/QMX_NetManagerEnterExit.hpp"
#include "platform/enterexit/enterexit.hpp"
#include "platform/vehicle/vehicle.hpp"

// The edge itself counts as inside: with centre.x 0 and a half extent of 200, x = 200 stays and x
// = 201 is out. halfExtents.y is measured along z.
bool FreeRoamBounds::Outside(engine::Vec3 p) const {
  return p.y < floor || std::abs(p.x - centre.x) > halfExtents.x || std::abs(p.z - centre.z) > halfExtents.y;
}

void FreeRoamBounds::OnStarted() {
  for (enterexit::EnterableVehicle* car : enterexit::EnterableVehicle::Enabled())
    homes_.push_back({&car->gameObject(), car->transform().position(), car->transform().rotation()});
}

void FreeRoamBounds::OnFrame() {
  PutBackWalker();
  PutBackCars();
}

void FreeRoamBounds::PutBackWalker() {
  enterexit::EnterExitManager* manager = enterexit::EnterExitManager::Instance();
  enterexit::EnterExitPlayer* player = manager ? manager->activePlayer() : nullptr;
  // A seated player is skipped, since moving it alone would part it from its car; PutBackCars
  // handles the car.
  if (!player || player->inVehicle() || !Outside(player->transform().position())) return;
  const QMX_NetManagerEnterExit* spawner = QMX_NetManagerEnterExit::Instance();
  const engine::GameObject* point = spawner ? spawner->SpawnPoint() : nullptr;
  auto* walker = player->GetComponent<CharacterControl>();
  if (!point || !walker) return;
  engine::Log().Info("Free roam: '" + player->objectName() + "' left the world; back at '" + point->name() + "'");
  walker->PutAt(point->transform().position(), point->transform().rotation());
}

void FreeRoamBounds::PutBackCars() {
  for (const Home& home : homes_) {
    engine::GameObject* car = home.car.get();
    auto* enterable = car ? car->GetComponent<enterexit::EnterableVehicle>() : nullptr;
    if (!enterable || !enterable->drivableHere() || !Outside(car->transform().position())) continue;
    engine::Log().Info("Free roam: '" + car->name() + "' left the world; back on its parking spot");
    car->transform().SetPositionAndRotation(home.position, home.rotation);
    if (auto* body = car->GetComponent<engine::Rigidbody>()) {
      // Without this the car would keep its falling speed after the move.
      body->setVelocity({});
      body->setAngularVelocity({});
    }
  }
}
