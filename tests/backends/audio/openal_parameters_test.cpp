// What the device's sources and listener are given each frame, read back from the device.
#include <AL/al.h>
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "backends/audio/openal_test_device_support.hpp"
#include "backends/audio/sine_clip_support.hpp"
#include "backends/audio/spatial_mix.hpp"

using engine::AudioFilterMix;
using engine::AudioPlayerMix;
using engine::Vec3;

namespace {

constexpr engine::AudioPlayerId kPlayer = 3;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Opens one player and reads its source's parameters straight from OpenAL, so the tests compare
// what the library holds and not what the device class believes it sent.
class OpenAlParameters : public backends_test::OpenAlDeviceTest {
 protected:
  void SetUp() override {
    OpenAlDeviceTest::SetUp();
    // A skip in the base SetUp only returns from that function. Without this check the code below
    // would use a null device.
    if (IsSkipped()) return;
    device->OpenPlayer(kPlayer);
    source = device->mainSource(kPlayer);
    ASSERT_NE(source, 0u);
  }
  float Get(ALenum parameter) const {
    // Starts at -1 so that a failed query stands out from a real 0.
    ALfloat value = -1;
    alGetSourcef(source, parameter, &value);
    return value;
  }
  ALint GetInt(ALenum parameter) const {
    ALint value = -1;
    alGetSourcei(source, parameter, &value);
    return value;
  }
  Vec3 Position() const {
    Vec3 p;
    alGetSource3f(source, AL_POSITION, &p.x, &p.y, &p.z);
    return p;
  }

  ALuint source = 0;
};

// One row of settings as the engine gives them, followed by what the source should then hold.
struct SettingsCase {
  const char* what;
  float gain, pitch, blend, minDistance, maxDistance;
  bool loop;
  float alGain, alPitch;
  bool relative;
  Vec3 alPosition;
};

class SourceSettings : public OpenAlParameters, public testing::WithParamInterface<SettingsCase> {};

TEST_P(SourceSettings, ReachTheSource) {
  const SettingsCase c = GetParam();
  // The listener stands away from the origin so that a blended position, which depends on it,
  // differs from a plainly scaled one.
  listener.position = {10, 0, 10};
  AudioPlayerMix mix = MixFor(kPlayer);
  mix.gain = c.gain;
  mix.pitch = c.pitch;
  mix.position = {14, 2, 18};
  mix.spatialBlend = c.blend;
  mix.minDistance = c.minDistance;
  mix.maxDistance = c.maxDistance;
  mix.loop = c.loop;
  Present({mix});
  EXPECT_FLOAT_EQ(Get(AL_GAIN), c.alGain);
  EXPECT_FLOAT_EQ(Get(AL_PITCH), c.alPitch);
  EXPECT_EQ(GetInt(AL_SOURCE_RELATIVE), c.relative ? AL_TRUE : AL_FALSE);
  EXPECT_EQ(Position(), c.alPosition);
  EXPECT_FLOAT_EQ(Get(AL_REFERENCE_DISTANCE), c.minDistance);
  EXPECT_FLOAT_EQ(Get(AL_MAX_DISTANCE), c.maxDistance);
  EXPECT_EQ(GetInt(AL_LOOPING), c.loop ? AL_TRUE : AL_FALSE);
  // Also catches an error left behind by any of the reads above.
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

// OpenAL's z runs opposite to the engine's, so z 18 arrives as -18. A blend of 0.5 puts the source
// halfway between listener and player: (12, 1, 14), sent as (12, 1, -14). A blend of 0 makes it
// relative to the listener at the origin. The refused row shows a negative gain and a NaN pitch
// both arriving as 0.
INSTANTIATE_TEST_SUITE_P(
    OpenAl, SourceSettings,
    testing::Values(SettingsCase{"flat", 0.25f, 1.5f, 0, 1, 500, false, 0.25f, 1.5f, true, {}},
                    SettingsCase{"positional", 1, 1, 1, 2, 40, true, 1, 1, false, {14, 2, -18}},
                    SettingsCase{"half", 0.5f, 0.5f, 0.5f, 0, 10, false, 0.5f, 0.5f, false, {12, 1, -14}},
                    SettingsCase{"refused", -1, kNaN, 0, 1, 500, false, 0, 0, true, {}}),
    [](const auto& p) { return std::string(p.param.what); });

TEST_F(OpenAlParameters, TheListenerIsPlacedAndTurnedInTheDevicesSpace) {
  listener.position = {1, 2, 3};
  listener.rotation = engine::Quat::Euler(0, 90, 0);  // facing the engine's +x
  Present({MixFor(kPlayer)});
  Vec3 position;
  alGetListener3f(AL_POSITION, &position.x, &position.y, &position.z);
  EXPECT_EQ(position, (Vec3{1, 2, -3}));
  ALfloat orientation[6] = {};
  alGetListenerfv(AL_ORIENTATION, orientation);
  // The first three values are the forward direction and the last three the up direction, so index
  // 4 is up's y.
  EXPECT_NEAR(orientation[0], 1, 1e-5);
  EXPECT_NEAR(orientation[2], 0, 1e-5);
  EXPECT_NEAR(orientation[4], 1, 1e-5);
  ALfloat gain = 0;
  alGetListenerf(AL_GAIN, &gain);
  EXPECT_EQ(gain, 1) << "listener volume arrives folded into each player's gain";
}

// A source 100 m ahead closing at 30 m/s over a frame of the engine's clock.
TEST_F(OpenAlParameters, MotionShiftsThePitchByTheDopplerLevel) {
  for (const float level : {1.0f, 0.0f}) {
    // The source is looked up again after opening the player, so the pitch is read from the one
    // now in use.
    device->OpenPlayer(kPlayer);
    source = device->mainSource(kPlayer);
    AudioPlayerMix mix = MixFor(kPlayer);
    mix.spatialBlend = 1;
    mix.pitch = 1.2f;
    mix.dopplerLevel = level;
    mix.position = {0, 0, 100};
    // Gives the engine's clock a frame of 0.1 s. Moving from 100 m to 97 m in that time is the 30
    // m/s of the expected pitch.
    e.Step(0.1f);
    Present({mix});
    mix.position = {0, 0, 97};
    Present({mix});
    // An approaching source is raised by c / (c - 30), on top of its own pitch of 1.2. At level 0
    // only the 1.2 remains.
    const float c = backends::kSpeedOfSound;
    EXPECT_NEAR(Get(AL_PITCH), level > 0 ? 1.2f * c / (c - 30) : 1.2f, 1e-4) << level;
  }
}

TEST_F(OpenAlParameters, FiltersAreSetUpOrSkippedCleanly) {
  engine::LogCapture capture;
  // The clip and a one-shot both play, so each filter change has two sounding sources to reach.
  device->Start(kPlayer, backends_test::SineClip(0.2f), 0);
  device->StartOneShot(kPlayer, backends_test::SineClip(0.2f), 1);
  struct FilterCase {
    std::optional<AudioFilterMix> lowPass, highPass;
  };
  AudioPlayerMix mix = MixFor(kPlayer);
  // The rows go from one filter to both, then to the other alone and to none, so filters are also
  // removed while sounds play. The NaN cutoff must not cause a refusal either.
  for (const FilterCase& f : {FilterCase{AudioFilterMix{800, 1}, {}},
                              FilterCase{AudioFilterMix{800, 1}, AudioFilterMix{kNaN, 1}},
                              FilterCase{{}, AudioFilterMix{3000, 2}}, FilterCase{}}) {
    mix.lowPass = f.lowPass;
    mix.highPass = f.highPass;
    Present({mix});
  }
  EXPECT_TRUE(device->Status(kPlayer).clipPlaying);
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u) << "the device refused a filter";
  // Comes last so that the checks above also run on a device without filters, where the settings
  // must be skipped without a warning.
  if (!device->filtersAvailable()) GTEST_SKIP() << "this device has no effects extension";
}

TEST_F(OpenAlParameters, ARefusedSettingIsReportedOnce) {
  engine::LogCapture capture;
  for (int i = 0; i < 3; ++i) {
    // OpenAL keeps the error flag set until someone reads it, so the next Present finds this one.
    // Three rounds of the same error must yield one warning.
    alSourcef(source, AL_PITCH, -1);  // what the device refuses
    Present({MixFor(kPlayer)});
  }
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "refused a setting"));
}

}  // namespace
