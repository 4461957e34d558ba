#pragma once
// A real device for tests, on the sound library's silent output driver so no sound card is needed
// and nothing is heard. The driver is chosen when the library first starts, so every test that
// touches the device goes through here first. ALSOFT_DRIVERS set by the caller wins.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "backends/audio/openal_audio_device.hpp"
#include "platform/engine/engine.hpp"

namespace backends_test {

void UseSilentSoundDriver();

class OpenAlDeviceTest : public testing::Test {
 protected:
  void SetUp() override;

  // A listener at the origin facing forward, and `players` as given.
  void Present(const std::vector<engine::AudioPlayerMix>& players);
  // Presents `players` every few milliseconds until `done` or `bound` has passed; false on time out.
  bool PresentUntil(const std::vector<engine::AudioPlayerMix>& players, const std::function<bool()>& done,
                    std::chrono::duration<double> bound = std::chrono::seconds(3));
  void PresentFor(const std::vector<engine::AudioPlayerMix>& players, std::chrono::duration<double> span);
  static engine::AudioPlayerMix MixFor(engine::AudioPlayerId id);

  engine::Engine e;
  std::unique_ptr<backends::OpenAlAudioDevice> device;
  engine::AudioListenerMix listener{true, {}, {}};
};

}  // namespace backends_test
