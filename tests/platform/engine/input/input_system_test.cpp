/*
 * Checks how raw device events become the input state a game reads during a frame. The tests feed
 * a null device and then step the engine, which gathers everything since the previous step;
 * queries answer from that snapshot until the next one. Keys, buttons and sticks are also read
 * through the names in the input map, where axes add smoothing and a dead zone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 0.1f;

class InputTest : public ::testing::Test {
 protected:
  // The length of the frame matters to axis smoothing, which moves by elapsed time; key edges
  // depend only on the number of frames.
  void Frame(float dt = kFrame) { e.Step(dt); }
  Engine e;
  InputSystem& input = e.Get<InputSystem>();
  NullInputDevice& device = input.nullDevice();
};

TEST_F(InputTest, DownAndUpLastExactlyTheFrameThatSeesTheChange) {
  device.PressKey(KeyCode::Space);
  Frame();
  EXPECT_TRUE(input.GetKey(KeyCode::Space));
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(input.GetButtonDown("Jump"));
  EXPECT_FALSE(input.GetKeyUp(KeyCode::Space));

  Frame();
  EXPECT_TRUE(input.GetKey(KeyCode::Space));
  EXPECT_TRUE(input.GetButton("Jump"));
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));
  EXPECT_FALSE(input.GetButtonDown("Jump"));

  device.ReleaseKey(KeyCode::Space);
  Frame();
  EXPECT_FALSE(input.GetKey(KeyCode::Space));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
  EXPECT_TRUE(input.GetButtonUp("Jump"));

  Frame();
  EXPECT_FALSE(input.GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(input.GetButtonUp("Jump"));
}

TEST_F(InputTest, ATapBetweenTwoFramesIsStillSeen) {
  device.PressKey(KeyCode::Return);
  device.ReleaseKey(KeyCode::Return);
  device.PressPointer(MouseButton::Right);
  device.ReleasePointer(MouseButton::Right);
  Frame();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Return));
  EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Right));
  // The release came before the first frame but is held back to this one, so the press and the
  // release each get a frame of their own.
  Frame();
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Return));
  EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Right));
  EXPECT_FALSE(input.GetMouseButton(MouseButton::Right));
}

TEST_F(InputTest, DefaultMapBindsTheUsualKeys) {
  struct Case {
    KeyCode key;
    const char* button;
    float raw;  // GetAxisRaw while held
  };
  const Case cases[] = {
      {KeyCode::Return, "Submit", 1},         {KeyCode::KeypadEnter, "Submit", 1},
      {KeyCode::Escape, "Cancel", 1},         {KeyCode::Space, "Jump", 1},
      {KeyCode::RightArrow, "Horizontal", 1}, {KeyCode::D, "Horizontal", 1},
      {KeyCode::LeftArrow, "Horizontal", -1}, {KeyCode::A, "Horizontal", -1},
      {KeyCode::UpArrow, "Vertical", 1},      {KeyCode::W, "Vertical", 1},
      {KeyCode::DownArrow, "Vertical", -1},   {KeyCode::S, "Vertical", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button + std::string(" key ") + std::to_string(static_cast<int>(c.key)));
    device.PressKey(c.key);
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxisRaw(c.button), c.raw);
    EXPECT_EQ(input.GetButtonDown(c.button), c.raw > 0)
        << "a negative key moves the axis but is no button press";
    device.ReleaseKey(c.key);
    // Smoothing moves 3 units a second, so a full axis needs a third of a second to return to 0.
    Frame(1);  // long enough for the smoothed axis to settle back to rest
    EXPECT_FLOAT_EQ(input.GetAxis(c.button), 0);
  }
}

TEST_F(InputTest, TheGameCanAddAndRebindEntries) {
  input.map().Define({.name = "Boost", .positiveKeys = {KeyCode::LeftShift}});
  // Defining a name that already exists replaces its keys; it does not add to them.
  input.map().Define({.name = "Submit", .positiveKeys = {KeyCode::Space}});
  device.PressKey(KeyCode::LeftShift);
  device.PressKey(KeyCode::Return);
  Frame();
  EXPECT_TRUE(input.GetButtonDown("Boost"));
  EXPECT_FALSE(input.GetButton("Submit")) << "Return was rebound away";
  device.PressKey(KeyCode::Space);
  Frame();
  EXPECT_TRUE(input.GetButtonDown("Submit"));
}

TEST_F(InputTest, KeyboardAxisIsSmoothedByUnscaledTimeAndRawIsNot) {
  e.time().setTimeScale(0);  // a paused game still steers its menus
  device.PressKey(KeyCode::RightArrow);
  Frame(0.1f);
  EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 1);
  // 0.1 s at 3 units a second.
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.3f, 1e-5f);
  Frame(0.3f);
  // 0.3 plus another 0.9 would be 1.2, so the value is capped at 1.
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1);

  device.ReleaseKey(KeyCode::RightArrow);
  Frame(0.1f);
  EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 0);
  // Falls back at the same rate: 1 - 0.3.
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.7f, 1e-5f);

  device.PressKey(KeyCode::LeftArrow);
  Frame(0.1f);
  // From 0.7 the axis drops to 0 first and then moves 0.3 the other way. Without the snap it would
  // still read 0.4, steering against the key being held.
  EXPECT_NEAR(input.GetAxis("Horizontal"), -0.3f, 1e-5f) << "snaps through rest when reversed";
}

TEST_F(InputTest, GamepadFeedsTheSameNamesAndCanBeUnplugged) {
  const int pad = device.ConnectGamepad("Pad");
  // Far enough out to pass the dead zone, so it arrives with its value unchanged.
  device.SetGamepadAxis(pad, "LeftStickX", -0.6f);
  device.SetGamepadAxis(pad, "LeftStickY", 0.1f);  // inside the dead zone
  device.SetGamepadButton(pad, "A", true);
  Frame();
  ASSERT_EQ(input.gamepads().size(), 1u);
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -0.6f) << "an analog stick is passed through unsmoothed";
  EXPECT_FLOAT_EQ(input.GetAxisRaw("Vertical"), 0);
  EXPECT_TRUE(input.GetButtonDown("Submit"));

  device.PressKey(KeyCode::D);
  Frame();
  // The stick is still at -0.6, so the two are neither added nor averaged.
  EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 1) << "a held key wins over the stick";

  device.DisconnectGamepad(pad);
  Frame();
  EXPECT_TRUE(input.gamepads().empty());
  // A was still held when the pad went, and losing the pad counts as letting go. Otherwise the
  // button would stay down with nothing left to release it.
  EXPECT_TRUE(input.GetButtonUp("Submit"));
}

TEST_F(InputTest, UnknownNamesReadAtRestAndAreReportedOnce) {
  LogCapture capture;
  Frame();
  EXPECT_FALSE(input.GetButton("Nitro"));
  EXPECT_FALSE(input.GetButtonDown("Nitro"));
  EXPECT_FLOAT_EQ(input.GetAxis("Nitro"), 0);
  // Three queries share one report, so a misspelt name read every frame does not flood the log.
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "'Nitro'"));

  input.map().Define({});
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "needs a name"));
}

TEST_F(InputTest, PointerScrollAndTextAreThisFramesOnly) {
  device.MovePointer({120, 80});
  device.Scroll({0, 2});
  device.Type("gg");
  Frame();
  EXPECT_EQ(input.mousePosition(), (Vec2{120, 80}));
  EXPECT_EQ(input.mouseScrollDelta(), (Vec2{0, 2}));
  EXPECT_EQ(input.inputString(), "gg");
  // Position is a lasting state and stays where it was, while scroll and text are amounts for one
  // frame and start again from nothing.
  Frame();
  EXPECT_EQ(input.mousePosition(), (Vec2{120, 80}));
  EXPECT_EQ(input.mouseScrollDelta(), (Vec2{}));
  EXPECT_EQ(input.inputString(), "");
}

TEST_F(InputTest, TouchPhasesFollowEachFinger) {
  // Lists the phases in the order the input system reports the fingers, so the expected lists
  // check that order too.
  auto phases = [&] {
    std::vector<TouchPhase> out;
    for (const Touch& t : input.touches()) out.push_back(t.phase);
    return out;
  };
  device.Touch(1, {10, 10});
  Frame();
  EXPECT_EQ(phases(), (std::vector{TouchPhase::Began}));
  device.Touch(2, {50, 50});
  Frame();
  // Finger 1 has not moved since it began, so it turns Stationary without any new device event.
  EXPECT_EQ(phases(), (std::vector{TouchPhase::Stationary, TouchPhase::Began}));
  device.Touch(1, {14, 13});
  device.LiftTouch(2);
  Frame();
  EXPECT_EQ(phases(), (std::vector{TouchPhase::Moved, TouchPhase::Ended}));
  // The change since the last frame: (14, 13) less (10, 10).
  EXPECT_EQ(input.touches()[0].deltaPosition, (Vec2{4, 3}));
  Frame();
  EXPECT_EQ(input.touchCount(), 1u) << "an ended finger is reported for one frame";

  device.Touch(3, {0, 0});
  device.LiftTouch(3);
  Frame();
  // Finger 1 is still down, and finger 3 counts although it has already lifted.
  EXPECT_EQ(input.touchCount(), 2u) << "a tap between frames is still seen";
  Frame();
  // Like a quick key tap, the touch is spread over two frames: it began in the last one and ends
  // in this one.
  EXPECT_EQ(phases(), (std::vector{TouchPhase::Stationary, TouchPhase::Ended}));
}

}  // namespace
