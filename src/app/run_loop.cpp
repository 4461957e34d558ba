#include "app/run_loop.hpp"

#include <chrono>
#include <thread>

#include "backends/frame_clock.hpp"
#include "backends/screenshot.hpp"
#include "platform/network/network.hpp"

namespace app {
namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

int RunRealtime(engine::Engine& e, const RunLoop& loop) {
  int status = 0;
  std::optional<double> screenshotAt = loop.screenshot ? loop.screenshotAt : std::nullopt;
  backends::RunRealtime(e, [&] {
    // A shot due at 0 s is the first frame with something on it: the first scene loads at the end
    // of the first frame, which is drawn bare.
    if (screenshotAt && backends::DrawnFrameWaiting() && e.time().unscaledTime() >= *screenshotAt) {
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

// Other players live by the wall clock: while this run talks to a relay, or hosts one, a second of
// its game time must be a second for them too, or its waits and timeouts would mean nothing to them.
bool TalksToOthers(engine::Engine& e) {
  network::NetworkModule* module = e.Find<network::NetworkModule>();
  return module && (module->client().state() != network::ClientState::Disconnected || module->hosting().isHosting());
}

int RunHeadless(engine::Engine& e, const RunLoop& loop) {
  int status = 0;
  if (loop.screenshot) {
    engine::Log().Error("No window to take a screenshot of: " + *loop.screenshot);
    status = 1;
  }
  using Clock = std::chrono::steady_clock;
  const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kHeadlessFrame));
  e.Step(kHeadlessFrame);
  const double end = loop.length ? e.time().unscaledTime() + *loop.length - 1e-9 : 0;
  Clock::time_point due = Clock::now();
  while (!e.quitRequested() && !(loop.length && e.time().unscaledTime() >= end)) {
    e.Step(kHeadlessFrame);
    if (!TalksToOthers(e)) {
      due = Clock::now();
      continue;
    }
    due += frame;
    std::this_thread::sleep_until(due);
  }
  return status;
}

}  // namespace

int Run(engine::Engine& e, const RunLoop& loop) { return loop.realtime ? RunRealtime(e, loop) : RunHeadless(e, loop); }

}  // namespace app
