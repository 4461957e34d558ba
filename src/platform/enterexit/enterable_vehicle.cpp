#include "platform/enterexit/enterable_vehicle.hpp"

#include <algorithm>
#include <vector>

#include "platform/enterexit/enter_exit_player.hpp"

namespace enterexit {
namespace {

// Kept here so that a walker looking for a car each frame need not search the scene.
std::vector<EnterableVehicle*>& Registry() {
  static std::vector<EnterableVehicle*> enabled;
  return enabled;
}

}  // namespace

std::span<EnterableVehicle* const> EnterableVehicle::Enabled() { return Registry(); }

void EnterableVehicle::OnEnabled() { Registry().push_back(this); }

void EnterableVehicle::OnDisabled() { std::erase(Registry(), this); }

void EnterableVehicle::OnCreated() {
  car_ = GetComponent<vehicle::VehicleController>();
  if (!car_) engine::Log().Error("EnterableVehicle on '" + objectName() + "' needs a VehicleController on its object");
  parked_.inputs.brake = 1;
  parked_.inputs.handbrake = 1;
}

bool EnterableVehicle::drivableHere() const {
  const vehicle::VehicleController* controller = car_.get();
  return controller && !controller->externalController;
}

// A driver who is gone (left the game, destroyed) leaves the car parked.
void EnterableVehicle::OnFrame() {
  vehicle::VehicleController* controller = car_.get();
  if (!controller) return;
  const bool parked = !driver_;
  if (parked && controller->driver() == nullptr) controller->SetDriver(&parked_);
  if (!parked && controller->driver() == &parked_) controller->SetDriver(nullptr);
}

void EnterableVehicle::SeatDriver(EnterExitPlayer* driver) {
  driver_ = driver;
  OnFrame();
}

}  // namespace enterexit
