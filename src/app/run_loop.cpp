#include "app/run_loop.hpp"

#include "backends/frame_clock.hpp"
#include "backends/screenshot.hpp"

namespace app {
namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

int RunRealtime(engine::Engine& e, const RunLoop& loop) {
  int status = 0;
  std::optional<double> screenshotAt = loop.screenshot ? loop.screenshotAt : std::nullopt;
  backends::RunRealtime(e, [&] {
    // Before the first step nothing has been drawn yet: a shot due at 0 s is the first frame.
    if (screenshotAt && e.time().frameCount() > 0 && e.time().unscaledTime() >= *screenshotAt) {
      if (!backends::SaveScreenshot(*loop.screenshot)) status = 1;
      screenshotAt.reset();
    }
    return loop.length && e.time().unscaledTime() >= *loop.length;
  });
  if (screenshotAt) {
    engine::Log().Error("The run ended before the screenshot was due: " + *loop.screenshot);
    return 1;
  }
  if (loop.screenshot && !loop.screenshotAt && !backends::SaveScreenshot(*loop.screenshot)) return 1;
  return status;
}

int RunHeadless(engine::Engine& e, const RunLoop& loop) {
  int status = 0;
  if (loop.screenshot) {
    engine::Log().Error("No window to take a screenshot of: " + *loop.screenshot);
    status = 1;
  }
  e.Step(kHeadlessFrame);
  if (loop.length) {
    e.RunFor(*loop.length, kHeadlessFrame);
  } else {
    while (!e.quitRequested()) e.Step(kHeadlessFrame);
  }
  return status;
}

}  // namespace

int Run(engine::Engine& e, const RunLoop& loop) { return loop.realtime ? RunRealtime(e, loop) : RunHeadless(e, loop); }

}  // namespace app
