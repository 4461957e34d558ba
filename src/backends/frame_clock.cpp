/*
 * Times and paces the game loop from one mark, the moment of the last Tick. Each pass of
 * RunRealtime shows the finished frame, sleeps out what is left of the interval, then ticks and
 * steps the engine by the measured time. The interval is worked out afresh on each pass, so a
 * changed setting or window counts from the next frame.
 */
#include "backends/frame_clock.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

#include "backends/sdl/sdl_session.hpp"
#include "platform/engine/display/display_system.hpp"
#include "platform/engine/runtime.hpp"

namespace backends {

namespace {

constexpr int kAssumedRefreshRate = 60;

}  // namespace

// last_ calls now_, so now_ must stay declared first in the class.
FrameClock::FrameClock(Now now) : now_(std::move(now)), last_(now_()) {}

double FrameClock::SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

float FrameClock::Tick(float maximumDelta) {
  const double now = now_();
  const double elapsed = std::max(0.0, now - last_);
  last_ = now;
  // Time over the limit is dropped, not carried over: 0.5 s with a limit of 0.1 returns 0.1, and
  // the next Tick starts from now.
  return static_cast<float>(std::min(elapsed, static_cast<double>(std::max(0.0f, maximumDelta))));
}

void FrameClock::WaitUntilNextFrame(double interval) const {
  const double remaining = last_ + interval - now_();
  if (remaining > 0) std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
}

double FrameInterval(int targetFrameRate, int vSyncCount, bool vSyncInEffect, int refreshRateHz) {
  if (vSyncCount > 0) {
    if (vSyncInEffect) return 0;
    // A count of 2 at 60 Hz gives 2 / 60, about 0.033 s a frame.
    return vSyncCount / static_cast<double>(refreshRateHz > 0 ? refreshRateHz : kAssumedRefreshRate);
  }
  return targetFrameRate > 0 ? 1.0 / targetFrameRate : 0;
}

int64_t RunRealtime(engine::Engine& engine, const std::function<bool()>& stop) {
  const engine::QualitySettings& quality = engine.Get<engine::DisplaySystem>().quality();
  FrameClock clock;
  int64_t frames = 0;
  while (!engine.quitRequested() && !(stop && stop())) {
    SdlSession* window = SdlSession::Current();
    if (window) window->ShowFrame();
    clock.WaitUntilNextFrame(FrameInterval(quality.targetFrameRate(), quality.vSyncCount(),
                                           window && window->vSyncInEffect(),
                                           window ? window->refreshRate() : 0));
    engine.Step(clock.Tick(engine.time().maximumDeltaTime()));
    ++frames;
  }
  return frames;
}

}  // namespace backends
