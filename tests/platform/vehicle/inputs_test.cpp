// The player's inputs: keys, the first gamepad, the on-screen controls of each mobile controller
// kind, and the active player vehicle driving on them.
#include <gtest/gtest.h>

#include "platform/vehicle/car_fixture.hpp"

namespace vehicle {
namespace {

constexpr float kFrame = 1.0f / 60;

// Each test gets a new engine, so keys and gamepads do not carry over from one test to the next.
class Inputs : public ::testing::Test {
 protected:
  // Steps one frame first, so that device changes made since the last poll are taken in. The
  // result is a reference; tests that check several fields copy it.
  const DriverInputs& Poll() {
    e.Step(kFrame);
    return e.Get<VehicleInputs>().GetInputs();
  }
  engine::NullInputDevice& device() { return e.Get<engine::InputSystem>().nullDevice(); }

  engine::Engine e;
};

TEST_F(Inputs, KeysDrive) {
  using engine::KeyCode;
  struct Case {
    KeyCode key;
    DriverInputs expected;
  };
  // Fields left out of an expected value keep their defaults, so each row also checks that the key
  // moves no other control.
  const Case cases[] = {
      {KeyCode::W, {.throttle = 1}},      {KeyCode::UpArrow, {.throttle = 1}},
      {KeyCode::S, {.brake = 1}},         {KeyCode::DownArrow, {.brake = 1}},
      {KeyCode::A, {.steer = -1}},        {KeyCode::LeftArrow, {.steer = -1}},
      {KeyCode::D, {.steer = 1}},         {KeyCode::RightArrow, {.steer = 1}},
      {KeyCode::Space, {.handbrake = 1}}, {KeyCode::LeftShift, {.nitro = true}},
  };
  for (const Case& c : cases) {
    device().PressKey(c.key);
    const DriverInputs in = Poll();
    EXPECT_EQ(in.throttle, c.expected.throttle) << static_cast<int>(c.key);
    EXPECT_EQ(in.brake, c.expected.brake) << static_cast<int>(c.key);
    EXPECT_EQ(in.steer, c.expected.steer) << static_cast<int>(c.key);
    EXPECT_EQ(in.handbrake, c.expected.handbrake) << static_cast<int>(c.key);
    EXPECT_EQ(in.nitro, c.expected.nitro) << static_cast<int>(c.key);
    // Released so that the next row sees its own key alone.
    device().ReleaseKey(c.key);
  }
  device().PressKey(KeyCode::A);
  device().PressKey(KeyCode::D);
  EXPECT_EQ(Poll().steer, 0) << "both ways at once";
}

TEST_F(Inputs, GamepadDrivesPastItsDeadZone) {
  const int pad = device().ConnectGamepad("Pad");
  device().SetGamepadAxis(pad, "RightTrigger", 0.7f);
  // -0.1 lies inside the dead zone and must read as exactly 0. The 0.6 set later lies outside it
  // and comes through unscaled.
  device().SetGamepadAxis(pad, "LeftStickX", -0.1f);
  device().SetGamepadButton(pad, "A", true);
  DriverInputs in = Poll();
  EXPECT_FLOAT_EQ(in.throttle, 0.7f);
  EXPECT_EQ(in.steer, 0);
  EXPECT_EQ(in.handbrake, 1);
  device().SetGamepadAxis(pad, "LeftStickX", 0.6f);
  device().SetGamepadAxis(pad, "LeftTrigger", 1);
  device().SetGamepadButton(pad, "B", true);
  in = Poll();
  EXPECT_FLOAT_EQ(in.steer, 0.6f);
  EXPECT_EQ(in.brake, 1);
  EXPECT_TRUE(in.nitro);
}

TEST_F(Inputs, EachMobileControllerKindReadsItsOwnControls) {
  // All the controls are set at once, with steering values that differ, so a kind that read
  // another kind's control would show it.
  MobileControls& m = e.Get<VehicleInputs>().mobileControls();
  m.gasPressed = true;
  m.rightPressed = true;
  m.tilt = -0.5f;
  m.steeringWheelAngle = 135;
  m.joystick = {-0.8f, -0.4f};
  m.nitroPressed = true;
  EXPECT_EQ(Poll().throttle, 0) << "on-screen controls count only once enabled";
  Settings().mobileControllerEnabled = true;
  struct Case {
    int kind;
    float throttle, brake, steer;
  };
  // Kind 0 steers by the right button, 1 by the tilt, and 2 by the wheel, where 135 gives 0.5.
  // Kind 3 uses the joystick alone: x of -0.8 steers, y of -0.4 becomes a brake of 0.4, and the
  // pressed gas button does not count.
  const Case cases[] = {{0, 1, 0, 1}, {1, 1, 0, -0.5f}, {2, 1, 0, 0.5f}, {3, 0, 0.4f, -0.8f}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Settings().SetMobileController(c.kind));
    const DriverInputs in = Poll();
    EXPECT_FLOAT_EQ(in.throttle, c.throttle) << "kind " << c.kind;
    EXPECT_FLOAT_EQ(in.brake, c.brake) << "kind " << c.kind;
    EXPECT_FLOAT_EQ(in.steer, c.steer) << "kind " << c.kind;
    EXPECT_TRUE(in.nitro) << "kind " << c.kind;
  }
}

TEST(PlayerInputs, DriveTheActivePlayerVehicleAndNoOtherCar) {
  vehicle_test::CarOnTrack t;
  // Takes away the fixture's scripted driver, leaving the car to the player's inputs.
  t.car->SetDriver(nullptr);
  engine::GameObject& other = t.e.CreateObject("Other");
  other.transform().setPosition(t.track.startPosition + engine::Vec3{8, 0, 0});
  // This car gets neither a driver nor a registration, so the held key must not move it.
  VehicleController& bystander = BuildStandardCar(other);
  RegisterPlayerVehicle(*t.car, true, true);
  t.e.Get<engine::InputSystem>().nullDevice().PressKey(engine::KeyCode::W);
  t.e.RunFor(3, kFrame);
  EXPECT_GT(t.car->speed(), 30);
  EXPECT_LT(bystander.speed(), 0.5f);
  // Control taken away: the keys no longer drive it.
  t.car->canControl = false;
  // W is still held down here, so the car must stop in spite of it.
  t.e.RunFor(4, kFrame);
  EXPECT_LT(t.car->speed(), 0.5f);
}

}  // namespace
}  // namespace vehicle
