#pragma once
// A volume that puts a vehicle back on a fixed point. The first vehicle that stays in it is caught
// for good: from then on, while any body stays inside, that vehicle is placed on ResetPoints every
// physics step (its velocities are kept).
#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

class PositionReset : public engine::Component {
 public:
  engine::Handle<engine::GameObject> ResetPoints;  // where the caught vehicle goes

  void OnTriggerStay(engine::Collider& other) override;

 private:
  engine::Handle<vehicle::VehicleController> targetVehicle_;
};
