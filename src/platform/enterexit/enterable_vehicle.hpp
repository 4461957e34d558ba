#pragma once
// On a car a walker may take: who sits in it here, whether someone sits in it on another machine,
// and the car's size for finding room beside it. A car nobody sits in holds its brakes.
//
// A car under external control (another machine drives it, vehicle::VehicleController's
// externalController) cannot be sat in here until it is handed over: a walker who wants it raises
// `wanted`, and whatever hands cars over (online, the car's network component) answers by making
// it drivable here or not.
#include <span>

#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace enterexit {

class EnterExitPlayer;

class EnterableVehicle final : public engine::Component {
 public:
  // Half the car's body: width, height, length (m).
  engine::Vec3 halfSize{0.95f, 0.7f, 2.3f};
  // Someone sits in the car on another machine; written by the car's network component.
  bool occupiedElsewhere = false;
  // A walker here asks for a car it cannot sit in yet.
  engine::Event<EnterableVehicle&> wanted;

  vehicle::VehicleController* car() const { return car_.get(); }
  // The walker sitting in the car on this machine, or null.
  EnterExitPlayer* driver() const { return driver_.get(); }
  bool occupied() const { return driver_ || occupiedElsewhere; }
  // Driven by this machine's physics, not following another's.
  bool drivableHere() const;

  // Every enterable car on an active object, in the order they were enabled.
  static std::span<EnterableVehicle* const> Enabled();

  void OnCreated() override;
  void OnEnabled() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  friend class EnterExitPlayer;
  void SeatDriver(EnterExitPlayer* driver);

  engine::Handle<vehicle::VehicleController> car_;
  engine::Handle<EnterExitPlayer> driver_;
  // What holds a car nobody drives.
  vehicle::HeldInputs parked_;
};

}  // namespace enterexit
