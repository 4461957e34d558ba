/*
 * Drives the frame timer with a hand-moved time source and checks the wait chosen between frames,
 * so neither test sleeps or depends on the machine's speed.
 */
#include "backends/frame_clock.hpp"

#include <gtest/gtest.h>

namespace {

TEST(FrameClock, MeasuresEachFrameAndCutsLongOnes) {
  double now = 100;
  backends::FrameClock clock([&] { return now; });
  now += 0.016;
  EXPECT_NEAR(clock.Tick(0.1f), 0.016f, 1e-6f) << "the first frame is timed from the clock's start";
  now += 2.5;
  EXPECT_FLOAT_EQ(clock.Tick(0.1f), 0.1f) << "a hitch is cut to the engine's maximum";
  // The 2.4 s cut from the hitch is dropped, not carried into this frame.
  EXPECT_FLOAT_EQ(clock.Tick(0.1f), 0) << "no time has passed";
  now -= 1;
  EXPECT_FLOAT_EQ(clock.Tick(0.1f), 0) << "a clock that steps back gives no negative frame";
}

TEST(FrameInterval, FollowsVerticalSyncThenTheTargetRate) {
  struct Case {
    const char* what;
    int target, vSync;
    bool vSyncInEffect;
    int refresh;
    double expected;
  };
  // Vertical sync outranks the target rate even when refused. An unknown refresh rate of 0 is
  // taken as 60, so waiting for every second blank gives 2/60 s.
  const Case cases[] = {
      {"the swap waits", 30, 1, true, 60, 0},
      {"refused vsync kept by the clock", -1, 1, false, 75, 1.0 / 75},
      {"every second blank, rate unknown", -1, 2, false, 0, 2.0 / 60},
      {"target rate without vsync", 30, 0, false, 60, 1.0 / 30},
      {"as fast as it goes", -1, 0, false, 60, 0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(backends::FrameInterval(c.target, c.vSync, c.vSyncInEffect, c.refresh), c.expected)
        << c.what;
}

}  // namespace
