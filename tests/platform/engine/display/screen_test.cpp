/*
 * Checks that the screen takes device changes and resolution requests at a frame step, so its
 * values hold steady within a frame.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/engine/display/display_fixture.hpp"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

class ScreenTest : public ::testing::Test, protected test::DisplayFixture {
 protected:
  Screen& screen = display.screen();
};

TEST_F(ScreenTest, SafeAreaIsTheWholeScreenUntilTheDeviceReportsLess) {
  EXPECT_EQ(screen.safeArea(), (Rect{0, 0, 1280, 720}));
  // Changes the device behind the screen's back; the new area is seen only once a frame has run.
  window->state().safeArea = Rect{0, 40, 1280, 640};
  e.Step(kStep);
  EXPECT_EQ(screen.safeArea(), (Rect{0, 40, 1280, 640}));
}

TEST_F(ScreenTest, ResolutionRequestsTakeEffectAtTheNextFrameWithOneEvent) {
  std::vector<std::pair<int, int>> seen;
  screen.resolutionChanged.Subscribe([&](int w, int h) { seen.emplace_back(w, h); });
  screen.SetResolution(1920, 1080, true);
  EXPECT_EQ(screen.width(), 1280);
  e.Step(kStep);
  EXPECT_EQ(screen.width(), 1920);
  EXPECT_EQ(screen.height(), 1080);
  EXPECT_TRUE(screen.fullScreen());
  EXPECT_EQ(screen.safeArea(), (Rect{0, 0, 1920, 1080}));
  e.Step(kStep);
  // The second step had no new request, so it must add no second event.
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1920, 1080}}));
}

TEST_F(ScreenTest, ANonPositiveResolutionIsRefusedWithAnError) {
  LogCapture capture;
  screen.SetResolution(0, 600, false);
  // Stepping shows that the refused size was not left queued for the next frame.
  e.Step(kStep);
  EXPECT_EQ(screen.width(), 1280);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "0x600"));
}

}  // namespace
