/*
 * Shared footing for tests that run a real OpenAL device without audible output. SetUp picks the
 * silent driver and then opens the device, skipping the test if that fails. The Present helpers
 * stand in for the engine's frame loop, feeding the device mixes while real time passes.
 */
#include "backends/audio/openal_test_device_support.hpp"

#include <cstdlib>
#include <string>
#include <thread>

namespace backends_test {

using Clock = std::chrono::steady_clock;

// The final 0 leaves an ALSOFT_DRIVERS that is already set as it is, so a driver chosen from
// outside wins.
void UseSilentSoundDriver() { setenv("ALSOFT_DRIVERS", "null", 0); }

void OpenAlDeviceTest::SetUp() {
  UseSilentSoundDriver();
  std::string failure;
  device = backends::OpenAlAudioDevice::Open(e.time(), "", failure);
  if (!device) GTEST_SKIP() << "No sound device could be opened: " << failure;
}

engine::AudioPlayerMix OpenAlDeviceTest::MixFor(engine::AudioPlayerId id) {
  engine::AudioPlayerMix mix;
  mix.id = id;
  return mix;
}

void OpenAlDeviceTest::Present(const std::vector<engine::AudioPlayerMix>& players) {
  device->Present(listener, players);
}

bool OpenAlDeviceTest::PresentUntil(const std::vector<engine::AudioPlayerMix>& players,
                                    const std::function<bool()>& done, std::chrono::duration<double> bound) {
  const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(bound);
  // Each round presents before it asks, so the condition sees the effect of the latest mixes. A
  // zero bound presents nothing and returns false.
  while (Clock::now() < end) {
    Present(players);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

void OpenAlDeviceTest::PresentFor(const std::vector<engine::AudioPlayerMix>& players,
                                  std::chrono::duration<double> span) {
  // The condition is never met, so frames go on for the whole span.
  PresentUntil(players, [] { return false; }, span);
}

}  // namespace backends_test
