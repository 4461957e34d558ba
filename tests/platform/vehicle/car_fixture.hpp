#pragma once
// A standard car on the test track, and a driver the test scripts.
#include <functional>

#include "platform/engine/engine.hpp"
#include "platform/vehicle/testing/test_track.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace vehicle_test {

class ScriptedDriver final : public vehicle::VehicleDriver {
 public:
  std::function<vehicle::DriverInputs(vehicle::VehicleController&, float)> script;
  vehicle::DriverInputs Drive(vehicle::VehicleController& car, float dt) override {
    return script ? script(car, dt) : vehicle::DriverInputs{};
  }
};

struct CarOnTrack {
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit CarOnTrack(vehicle::testing::TestTrackSpec plan = {});

  // Lets the car come to rest on its springs.
  void Settle(float seconds = 1.5f) { e.RunFor(seconds, kFrame); }
  // Drives with fixed inputs for `seconds`.
  void Hold(vehicle::DriverInputs inputs, float seconds);
  engine::Rigidbody& body() { return *car->rigidbody(); }
  engine::Vec3 position() { return car->transform().position(); }

  engine::Engine e;
  vehicle::testing::TestTrack track;
  vehicle::VehicleController* car = nullptr;
  ScriptedDriver driver;
};

}  // namespace vehicle_test
