#include "platform/vehicle/car_fixture.hpp"

namespace vehicle_test {

CarOnTrack::CarOnTrack(vehicle::testing::TestTrackSpec spec)
    : track(vehicle::testing::BuildTestTrack(e, spec)) {
  engine::GameObject& root = e.CreateObject("Car");
  root.transform().SetPositionAndRotation(track.startPosition, track.startRotation);
  car = &vehicle::BuildStandardCar(root);
  car->SetDriver(&driver);
}

void CarOnTrack::Hold(vehicle::DriverInputs inputs, float seconds) {
  driver.script = [inputs](vehicle::VehicleController&, float) { return inputs; };
  e.RunFor(seconds, kFrame);
}

}  // namespace vehicle_test
