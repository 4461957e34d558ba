// The frame-rate cap in a real window: with vertical sync off, the run loop's pacing holds the
// game at the target the cap sets, within a tolerance for a busy machine.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "backends/frame_clock.hpp"
#include "backends/real_devices.hpp"
#include "game/options/FPSLIMIT.hpp"
#include "platform/engine/engine.hpp"

namespace {

using Clock = std::chrono::steady_clock;

TEST(WindowedFrameRateCap, TheLoopRunsAtTheCapsTarget) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display; run under xvfb-run -a to open the window";
  for (int target : {30, 50}) {
    SCOPED_TRACE(target);
    engine::Engine e;
    if (!backends::InstallRealDevices(e, backends::WindowOptions{})) GTEST_SKIP() << "the window did not open";
    e.CreateObject("Frame Rate Cap").AddComponent<FPSLIMIT>().target = target;
    backends::RunRealtime(e, [&] { return e.time().frameCount() > 3; });  // the cap takes hold
    constexpr double kSpan = 2;  // s
    const Clock::time_point begin = Clock::now();
    const int64_t frames = backends::RunRealtime(
        e, [&] { return std::chrono::duration<double>(Clock::now() - begin).count() >= kSpan; });
    const double rate = static_cast<double>(frames) / kSpan;
    EXPECT_EQ(e.Get<engine::DisplaySystem>().quality().vSyncCount(), 0);
    EXPECT_LE(rate, target * 1.05) << "the pacing lets frames run faster than the cap";
    EXPECT_GE(rate, target * 0.75) << "far slower than the cap: is the machine that busy?";
  }
}

}  // namespace
