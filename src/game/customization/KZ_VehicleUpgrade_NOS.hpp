#pragma once
// The car's nitro: enabled while the per-car "NOS" key exists. Nothing in the game initializes or
// updates it; a car that carries one keeps its template's nitro setting.
#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

class KZ_VehicleUpgrade_NOS final : public engine::Component {
 public:
  // The vehicle controller on this object or above it, cached.
  vehicle::VehicleController* carController();

  // Reads whether the key exists and sets the controller's nitro to it.
  void Initialize();
  // Sets the controller's nitro and, when enabled, stores the key; nothing removes it.
  void UpdateStats();

  bool nosState = false;

 private:
  engine::Handle<vehicle::VehicleController> _carController;
};
