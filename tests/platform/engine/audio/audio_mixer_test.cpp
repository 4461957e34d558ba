/*
 * Checks how mixer groups take their volume from exposed parameters and how gains combine from a
 * group up to the master. The fixture binds one parameter to each of two sibling groups, so a test
 * can change one and see that the other stays put. Refused calls are checked by their result and,
 * in places, by the captured log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/engine.hpp"

using namespace engine;

namespace {

class Mixer : public testing::Test {
 protected:
  // Declared before the groups, because members are initialized in this order and both groups are
  // made by the mixer.
  AudioMixer mixer{"Main"};
  std::shared_ptr<AudioMixerGroup> music = mixer.AddGroup("Music");
  std::shared_ptr<AudioMixerGroup> sfx = mixer.AddGroup("SFX");
  void SetUp() override {
    ASSERT_TRUE(mixer.ExposeVolume("MusicVol", music));
    ASSERT_TRUE(mixer.ExposeVolume("SFXVol", sfx));
  }
};

TEST_F(Mixer, ExposedParametersSetTheBoundGroupsVolume) {
  EXPECT_TRUE(mixer.SetFloat("MusicVol", -12.5f));
  float db = 0;
  EXPECT_TRUE(mixer.GetFloat("MusicVol", db));
  EXPECT_EQ(db, -12.5f);
  EXPECT_EQ(music->volumeDecibels(), -12.5f);
  EXPECT_EQ(sfx->volumeDecibels(), 0);
}

TEST_F(Mixer, UnknownParametersAreRefused) {
  LogCapture log;
  EXPECT_FALSE(mixer.SetFloat("VoiceVol", -3));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "VoiceVol"));
  // An arbitrary starting value, which shows that a failed read leaves the caller's variable
  // untouched.
  float db = 7;
  EXPECT_FALSE(mixer.GetFloat("VoiceVol", db));
  EXPECT_EQ(db, 7);
  EXPECT_FALSE(mixer.SetFloat("MusicVol", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FALSE(mixer.ExposeVolume("MusicVol", sfx)) << "already exposed";
}

TEST_F(Mixer, GroupsFromAnotherMixerAreRefused) {
  LogCapture log;
  AudioMixer other("Other");
  EXPECT_EQ(mixer.AddGroup("Stray", other.master()), nullptr);
  EXPECT_FALSE(mixer.ExposeVolume("StrayVol", other.master()));
  // One error for each of the two refused calls above.
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(Mixer, GainMultipliesDownTheChain) {
  auto engineSounds = mixer.AddGroup("Engine", sfx);
  EXPECT_EQ(engineSounds->parent(), sfx.get());
  EXPECT_EQ(mixer.FindGroup("Engine"), engineSounds);
  mixer.master()->setVolumeDecibels(-6.0206f);  // x0.5
  mixer.SetFloat("SFXVol", -20);                // x0.1
  // Decibels turn into gain as 10^(dB/20), so the chain gives 0.5 * 0.1 * 1 = 0.05. Music hangs
  // beside SFX and gets only the master's 0.5.
  EXPECT_NEAR(engineSounds->gain(), 0.05f, 1e-5);
  EXPECT_NEAR(music->gain(), 0.5f, 1e-5);
  mixer.SetFloat("SFXVol", -std::numeric_limits<float>::infinity());
  EXPECT_EQ(engineSounds->gain(), 0) << "minus infinity decibels is silence";
  mixer.SetFloat("SFXVol", kSilentDecibels);
  EXPECT_EQ(engineSounds->gain(), 0) << "so is the bottom of the fader";
  // One decibel above the bottom must still be heard, so the cut to exact zero may not begin any
  // higher.
  mixer.SetFloat("SFXVol", kSilentDecibels + 1);
  EXPECT_GT(engineSounds->gain(), 0);
}

}  // namespace
