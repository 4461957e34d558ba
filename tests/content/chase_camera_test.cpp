// The chase camera's view widens while the followed car boosts on nitro and narrows again after.
#include "content/chase_camera.hpp"

#include <gtest/gtest.h>

#include "content/content.hpp"
#include "game/profile/KZ_PlayerCars.hpp"
#include "platform/vehicle/testing/test_track.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace {

// Compares the camera's field of view before, during and after a boost, all in one run of one car.
// The car is registered as the player's before the camera is added, and the base view is read only
// after a second of settling.
constexpr float kFrame = 1.0f / 60.0f;

TEST(ChaseCamera, TheViewWidensWhileTheCarBoostsAndNarrowsAfter) {
  engine::Engine e;
  content::Register(e);
  const vehicle::testing::TestTrack track = vehicle::testing::BuildTestTrack(e, {});
  engine::GameObject& made = e.Instantiate(*KZ_PlayerCars::Instance()->playerCars.at(0).car,
                                           track.startPosition + engine::Vec3{0, 0.8f, 0}, track.startRotation);
  auto& car = *made.GetComponent<vehicle::VehicleController>();
  vehicle::RegisterPlayerVehicle(car, true, true);
  auto& camera = *content::AddChaseCamera(e.activeScene()).GetComponent<engine::Camera>();
  e.RunFor(1, kFrame);
  const float base = camera.fieldOfView();
  vehicle::HeldInputs held;
  held.inputs.throttle = 1;
  held.inputs.nitro = true;
  car.nitroEnabled = true;
  car.SetDriver(&held);
  e.RunFor(1.5f, kFrame);
  ASSERT_TRUE(car.nitroActive());
  // The expected widening comes from a default ChaseCamera, so it follows a change of that
  // default. A base of 60 and a kick of 10 would accept 69 to 71.
  EXPECT_NEAR(camera.fieldOfView(), base + content::ChaseCamera{}.nitroFovKick, 1.0f);
  held.inputs.nitro = false;
  e.RunFor(2, kFrame);
  EXPECT_NEAR(camera.fieldOfView(), base, 0.5f);
  // The driver is destroyed before the engine, so the car is detached from it first.
  car.SetDriver(nullptr);
}

}  // namespace
