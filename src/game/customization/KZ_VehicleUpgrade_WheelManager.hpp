#pragma once
// Fits one of the catalogue wheels (KZ_SelectableWheels) through the vehicle package's
// change-wheels; the wheel number is kept under the car's "SelectedWheel", -1 keeping the car's own.
#include <cstdint>

#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

class KZ_VehicleUpgrade_WheelManager final : public engine::Component {
 public:
  // Finds the car's controller and fits the stored wheel.
  void Initialize();
  // Stores the wheel number and fits that wheel.
  void UpdateWheel(int32_t wheelIndex);
  // The stored wheel number: -1 while the car keeps its own wheels.
  int32_t SelectedWheel() const;

 private:
  void CheckWheel();
  // Fits the catalogue wheel, or says that the catalogue has no such wheel.
  void Fit(int32_t wheelIndex);

  engine::Handle<vehicle::VehicleController> carController;
};

namespace customization {

// Fits catalogue wheel `wheelIndex` on `car`; false (fitting nothing) for a number the catalogue
// does not hold, or without a catalogue.
bool FitCatalogueWheel(vehicle::VehicleController& car, int32_t wheelIndex);

}  // namespace customization
