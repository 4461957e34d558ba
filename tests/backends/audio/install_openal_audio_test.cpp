/*
 * Covers swapping an engine's null audio device for the OpenAL one while the engine is alive. One
 * audio source, the speaker, plays through whichever device is current, so the tests can compare
 * its behaviour before and after the swap. With the null device, time is the engine's stepped time
 * and RunFor is enough. With the real device, clips end by the real clock, so StepUntil paces its
 * frames with sleeps.
 */
#include "backends/audio/install_openal_audio.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "backends/audio/openal_audio_device.hpp"
#include "backends/audio/openal_test_device_support.hpp"
#include "backends/audio/sine_clip_support.hpp"
#include "platform/engine/engine.hpp"

using backends::InstallOpenAlAudio;
using backends::OpenAlAudioDevice;
using engine::LogLevel;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kDt = 1.0f / 60;

class InstallOpenAlAudioTest : public testing::Test {
 protected:
  // The driver is chosen through the environment, so this must come before a test body opens the
  // sound library.
  void SetUp() override { backends_test::UseSilentSoundDriver(); }
  engine::AudioDevice& device() { return e.Get<engine::AudioSystem>().device(); }
  // Steps frames as fast as the real clock runs, until `done` or a few seconds have passed.
  bool StepUntil(const std::function<bool()>& done) {
    const Clock::time_point end = Clock::now() + std::chrono::seconds(3);
    while (Clock::now() < end) {
      e.Step(kDt);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::duration<float>(kDt));
    }
    return false;
  }

  // The engine must stay declared above the speaker, whose initializer creates an object in it.
  engine::Engine e;
  engine::AudioSource& speaker = e.CreateObject("speaker").AddComponent<engine::AudioSource>();
};

TEST_F(InstallOpenAlAudioTest, WithoutASoundDeviceTheNullDeviceStaysAndKeepsTime) {
  engine::LogCapture capture;
  EXPECT_FALSE(InstallOpenAlAudio(e, "no such sound device"));
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].level, LogLevel::Info);
  EXPECT_TRUE(capture.Contains("No sound device"));
  EXPECT_TRUE(capture.Contains("'no such sound device'"));
  EXPECT_NE(dynamic_cast<engine::NullAudioDevice*>(&device()), nullptr);

  speaker.setClip(backends_test::SineClip(0.5f));
  speaker.Play();
  // Stops 0.1 s short of the clip's end. The next 0.2 s carry the total to 0.6 s, past the 0.5 s
  // length.
  e.RunFor(0.4, kDt);
  EXPECT_TRUE(speaker.isPlaying());
  e.RunFor(0.2, kDt);
  EXPECT_FALSE(speaker.isPlaying());
}

TEST_F(InstallOpenAlAudioTest, PlayersPlayThroughTheDeviceOnceInstalled) {
  engine::LogCapture capture;
  if (!InstallOpenAlAudio(e)) GTEST_SKIP() << "No sound device could be opened";
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "Sound: playing through"));
  ASSERT_NE(dynamic_cast<OpenAlAudioDevice*>(&device()), nullptr);

  speaker.setClip(backends_test::SineClip(0.2f));
  const Clock::time_point begun = Clock::now();
  speaker.Play();
  ASSERT_TRUE(StepUntil([&] { return !speaker.isPlaying(); }));
  // The clip lasts 200 ms; the bound leaves 10 ms of slack while still failing if it ends at once.
  EXPECT_GE(Clock::now() - begun, std::chrono::milliseconds(190));
}

TEST_F(InstallOpenAlAudioTest, APlayingClipCarriesOnWhenTheDeviceIsInstalled) {
  speaker.setClip(backends_test::SineClip(0.5f));
  speaker.loop = true;
  speaker.Play();
  e.RunFor(0.3, kDt);
  if (!InstallOpenAlAudio(e)) GTEST_SKIP() << "No sound device could be opened";
  EXPECT_TRUE(speaker.isPlaying());
  // The tolerance is a little more than one frame of 1/60 s, about 0.017 s.
  EXPECT_NEAR(speaker.time(), 0.3, 0.02) << "from where the null device had got to";
}

TEST_F(InstallOpenAlAudioTest, InstallingAgainKeepsTheDevice) {
  if (!InstallOpenAlAudio(e)) GTEST_SKIP() << "No sound device could be opened";
  const engine::AudioDevice* first = &device();
  engine::LogCapture capture;
  EXPECT_TRUE(InstallOpenAlAudio(e));
  // The same address shows that the second call kept the device, and the empty log that it did not
  // announce it again.
  EXPECT_EQ(&device(), first);
  EXPECT_TRUE(capture.lines().empty());
}

}  // namespace
