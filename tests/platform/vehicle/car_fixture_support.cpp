/*
 * Builds the track, puts a standard car at its start under the scripted driver, and runs the
 * engine with fixed inputs on request.
 */
#include "platform/vehicle/car_fixture.hpp"

namespace vehicle_test {

// `e` is declared before `track`, so the engine exists when the track is built in it.
CarOnTrack::CarOnTrack(vehicle::testing::TestTrackSpec plan)
    : track(vehicle::testing::BuildTestTrack(e, plan)) {
  engine::GameObject& root = e.CreateObject("Car");
  root.transform().SetPositionAndRotation(track.startPosition, track.startRotation);
  car = &vehicle::BuildStandardCar(root);
  car->SetDriver(&driver);
}

// The script stays installed afterwards, so later frames keep these inputs until it is replaced.
void CarOnTrack::Hold(vehicle::DriverInputs inputs, float seconds) {
  driver.script = [inputs](vehicle::VehicleController&, float) { return inputs; };
  e.RunFor(seconds, kFrame);
}

}  // namespace vehicle_test
