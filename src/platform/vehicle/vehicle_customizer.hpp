#pragma once
// Loading a car's stored customisation. The vehicle package stores no statistics of its own: the
// game's customisation components keep them (upgrade levels, paint, wheels) under keys that begin
// with the car's name and re-apply them when they hear onLoadStats. LoadStats is the one call the
// race and the showroom make; whoever listens does the restoring.
#include "platform/engine/event.hpp"

namespace vehicle {

class VehicleController;

class VehicleCustomizer {
 public:
  // Raised with the car whose stored statistics should be applied again.
  static inline engine::Event<VehicleController&> onLoadStats;

  static void LoadStats(VehicleController& car);
};

}  // namespace vehicle
