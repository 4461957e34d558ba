#pragma once
// Real time for the frame loop: how long each frame took, and how long to wait before the next
// so that the game runs at the frame rate the quality settings ask for.
#include <cstdint>
#include <functional>

namespace engine {
class Engine;
}

namespace backends {

class FrameClock {
 public:
  using Now = std::function<double()>;  // seconds on a steady clock
  // The first frame is timed from here.
  explicit FrameClock(Now now = SteadySeconds);

  // Seconds since the previous Tick (or since the clock was made), at most `maximumDelta`.
  float Tick(float maximumDelta);
  // Sleeps until `interval` seconds after the last Tick; returns at once when that has passed.
  void WaitUntilNextFrame(double interval) const;

  static double SteadySeconds();

 private:
  Now now_;
  double last_;
};

// Seconds between frame starts that the loop must keep itself; 0 when the buffer swap already
// waits for the display or nothing limits the rate. A frame rate target applies while vertical
// sync is off; vertical sync the driver refused is kept by the clock at the display's rate.
double FrameInterval(int targetFrameRate, int vSyncCount, bool vSyncInEffect, int refreshRateHz);

// Steps `engine` in real time until it quits or `stop` says so (checked before each frame), and
// returns the number of frames run. Each frame's time is measured (cut to the engine's maximum
// delta time) and frames are paced as FrameInterval says. Each frame is shown just before the
// next begins, so the last one stays readable by SaveScreenshot after this returns.
int64_t RunRealtime(engine::Engine& engine, const std::function<bool()>& stop);

}  // namespace backends
