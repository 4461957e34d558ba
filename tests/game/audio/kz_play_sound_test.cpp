/*
 * Checks the click player against a real engine: a test adds KZ_PlaySound to an object, and
 * PlayCurrentSound then acts on the AudioSource of that same object, where the results are read.
 * The source is there as soon as AddComponent returns, so no test steps a frame. The fixture makes
 * a new engine for each test, so a mixer or time scale set in one does not reach the next.
 */
#include "game/audio/kz_play_sound.hpp"

#include "game/audio/mixer_groups.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace engine;

namespace {

class PlaySound : public testing::Test {
 protected:
  // Declared before the button, whose initializer already creates an object in it.
  Engine e;
  GameObject& button = e.CreateObject("button");
  std::shared_ptr<const AudioClip> click = std::make_shared<AudioClip>("click", 0.2f);
};

TEST_F(PlaySound, UsesTheObjectsPlayerOrAddsOne) {
  AudioSource& own = button.AddComponent<AudioSource>();
  button.AddComponent<KZ_PlaySound>();
  EXPECT_EQ(button.GetComponents<AudioSource>().size(), 1u);

  GameObject& bare = e.CreateObject("bare");
  bare.AddComponent<KZ_PlaySound>();
  EXPECT_NE(bare.GetComponent<AudioSource>(), nullptr);
  EXPECT_NE(bare.GetComponent<AudioSource>(), &own);
}

struct PitchCase {
  const char* name;
  float timeScale, lowest, highest;
};

class Pitch : public PlaySound, public testing::WithParamInterface<PitchCase> {};

TEST_F(PlaySound, ItsPlayerGoesToTheEffectsGroupUnlessRoutedAlready) {
  auto mixer = std::make_shared<AudioMixer>("Game");
  const auto effects = mixer->AddGroup(mixer_groups::kEffects);
  const auto voices = mixer->AddGroup("Voices");
  // Set before the component is added, because the group is expected on the source right after
  // AddComponent.
  e.Get<AudioSystem>().setMixer(mixer);

  button.AddComponent<KZ_PlaySound>();
  EXPECT_EQ(button.GetComponent<AudioSource>()->outputMixerGroup, effects);
  GameObject& routed = e.CreateObject("routed");
  routed.AddComponent<AudioSource>().outputMixerGroup = voices;
  routed.AddComponent<KZ_PlaySound>();
  EXPECT_EQ(routed.GetComponent<AudioSource>()->outputMixerGroup, voices);
}

TEST_P(Pitch, LiesInTheRangeTimesTheTimeScale) {
  const PitchCase c = GetParam();
  auto& sound = button.AddComponent<KZ_PlaySound>();
  sound.sounds = {click};
  auto* source = button.GetComponent<AudioSource>();
  // Changed after the component was added, so the pitch has to follow the scale at the time of
  // playing.
  e.time().setTimeScale(c.timeScale);
  // The bounds start crossed, so the first draw replaces both of them.
  float seenLow = c.highest, seenHigh = c.lowest;
  for (int i = 0; i < 200; ++i) {
    sound.PlayCurrentSound();
    ASSERT_GE(source->pitch, c.lowest);
    ASSERT_LE(source->pitch, c.highest);
    seenLow = std::min(seenLow, source->pitch);
    seenHigh = std::max(seenHigh, source->pitch);
  }
  // At half time the range is 0.55 - 0.45 = 0.1, so the draws must span 0.08. With time stopped
  // both sides are 0.
  EXPECT_GE(seenHigh - seenLow, (c.highest - c.lowest) * 0.8f) << "draws spread over the range";
}

INSTANTIATE_TEST_SUITE_P(Audio, Pitch,
                         testing::Values(PitchCase{"NormalTime", 1, 0.9f, 1.1f},
                                         PitchCase{"HalfTime", 0.5f, 0.45f, 0.55f},
                                         PitchCase{"StoppedTime", 0, 0, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PlaySound, PlaysOverlappingOneShotsAtItsVolume) {
  auto& sound = button.AddComponent<KZ_PlaySound>();
  sound.sounds = {click};
  sound.volume = 0.4f;
  sound.PlayCurrentSound();
  sound.PlayCurrentSound();
  auto* source = button.GetComponent<AudioSource>();
  EXPECT_EQ(source->volume, 0.4f);
  EXPECT_EQ(source->oneShotCount(), 2);
}

TEST_F(PlaySound, SkipsAnEmptySlotAndWarnsAboutAnEmptySet) {
  auto& sound = button.AddComponent<KZ_PlaySound>();
  auto* source = button.GetComponent<AudioSource>();
  // The set has one slot without a clip, which is a different case from the empty set below.
  sound.sounds = {nullptr};
  sound.PlayCurrentSound();
  EXPECT_EQ(source->oneShotCount(), 0);

  LogCapture log;
  sound.sounds.clear();
  sound.PlayCurrentSound();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "button"));
}

}  // namespace
