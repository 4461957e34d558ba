/*
 * Checks what happens when the real window, renderer and input can't be started: the engine keeps
 * its null devices, reports it in one line and still runs. Each test sets the display variables
 * before installing, because that is when they matter, and puts them back at the end of its scope.
 * The remaining tests cover the input bindings, which are added even without a display, and the
 * refusal to take a screenshot without a window.
 */
#include "backends/real_devices.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "backends/screenshot.hpp"
#include "platform/engine/engine.hpp"

namespace {

// Sets or clears an environment variable for one test, then puts it back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copies the text, because the pointer from getenv may not survive the change made next. If
    // the variable was unset, old_ stays empty, which the destructor tells apart from a variable
    // set to an empty string.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(RealDevices, WithoutADisplayTheNullDevicesStayAndOneLineSaysSo) {
  // Both are cleared, since either one could lead to a display.
  ScopedEnv x11("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
  engine::Engine e;
  engine::LogCapture capture;
  EXPECT_FALSE(backends::InstallRealDevices(e, {}));
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Info);
  EXPECT_TRUE(capture.Contains("No display"));
  EXPECT_TRUE(capture.Contains("running with the null window, renderer, interface and input"));

  // The cast gives null for any other device type, so this proves that the null device is still in
  // place.
  EXPECT_NE(dynamic_cast<engine::NullWindowDevice*>(&e.Get<engine::DisplaySystem>().device()), nullptr);
  EXPECT_NE(dynamic_cast<engine::NullRenderDevice*>(&e.Get<engine::RenderSystem>().device()), nullptr);
  EXPECT_NE(dynamic_cast<engine::NullInputDevice*>(&e.Get<engine::InputSystem>().device()), nullptr);
  // No pointer feed was installed, so the interface still takes the pointer from the input system.
  EXPECT_TRUE(e.Get<engine::UiSystem>().pointerFromInput());
  e.RunFrames(3, 1.0f / 60);
}

TEST(RealDevices, ADisplayThatCannotBeReachedCountsAsNone) {
  // Names a display number where no server is expected, and fixes the driver to x11 so that SDL
  // can't fall back on another one.
  ScopedEnv x11("DISPLAY", ":4242"), wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", "x11");
  engine::Engine e;
  engine::LogCapture capture;
  EXPECT_FALSE(backends::InstallRealDevices(e, {}));
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Info);
  EXPECT_TRUE(capture.Contains("No display (SDL could not start its video part"));
  EXPECT_NE(dynamic_cast<engine::NullRenderDevice*>(&e.Get<engine::RenderSystem>().device()), nullptr);
}

TEST(RealDevices, AddsTheDrivingBindingsEvenHeadlessAndKeepsTheGamesOwn) {
  ScopedEnv x11("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
  engine::Engine e;
  engine::InputSystem& input = e.Get<engine::InputSystem>();
  // Defined before the install, so the check below would notice if the added bindings replaced the
  // map.
  input.map().Define({.name = "Nitro", .positiveKeys = {engine::KeyCode::N}});
  engine::LogCapture quiet;
  backends::InstallRealDevices(e, {});

  const engine::InputBinding* handbrake = input.map().Find("Handbrake");
  ASSERT_NE(handbrake, nullptr);
  EXPECT_EQ(handbrake->positiveKeys, std::vector<engine::KeyCode>{engine::KeyCode::Space});
  EXPECT_EQ(handbrake->gamepadButton, "A");
  EXPECT_EQ(input.map().Find("Nitro")->positiveKeys, std::vector<engine::KeyCode>{engine::KeyCode::N});
  ASSERT_NE(input.map().Find("Vertical"), nullptr) << "throttle and brake";
  ASSERT_NE(input.map().Find("Horizontal"), nullptr) << "steering";

  // The null device is still the active one here, so a simulated press followed by one step
  // travels through the new binding.
  input.nullDevice().PressKey(engine::KeyCode::Space);
  e.Step(1.0f / 60);
  EXPECT_TRUE(input.GetButtonDown("Handbrake"));
}

TEST(Screenshot, WithoutAWindowNothingIsSaved) {
  engine::LogCapture capture;
  EXPECT_FALSE(backends::SaveScreenshot("/tmp/never.png"));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "'/tmp/never.png'"));
  EXPECT_TRUE(capture.Contains("no window"));
}

}  // namespace
