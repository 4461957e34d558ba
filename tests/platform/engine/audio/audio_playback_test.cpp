/*
 * Runs audio sources on a simulated clock and checks when a clip plays, where it stands and when
 * it ends. The fixture gives each test a fresh engine with one source on an object called
 * "speaker". Tests set a clip, call Play or PlayOneShot, move time on with Step or RunFor in
 * frames of 1/60 s, then read isPlaying, time and oneShotCount.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/engine.hpp"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60;

std::shared_ptr<const AudioClip> Clip(float seconds) { return std::make_shared<AudioClip>("clip", seconds); }

class Playback : public testing::Test {
 protected:
  Engine e;
  // Members are initialised in declaration order, so e has to stay above source, whose initialiser
  // calls into it.
  AudioSource& source = e.CreateObject("speaker").AddComponent<AudioSource>();
};

// Both moments are in engine seconds from Play. finishedAt is length / pitch, so 2 s at pitch 2
// ends at 1.0, and stillPlayingAt lies just before it.
struct LengthCase {
  const char* name;
  float length, pitch, stillPlayingAt, finishedAt;
};

class ClipLength : public Playback, public testing::WithParamInterface<LengthCase> {};

TEST_P(ClipLength, PlaysForTheClipsLengthOverPitch) {
  const LengthCase c = GetParam();
  source.setClip(Clip(c.length));
  source.pitch = c.pitch;
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  e.RunFor(c.stillPlayingAt, kDt);
  EXPECT_TRUE(source.isPlaying());
  // The position counts clip seconds, not elapsed ones: 0.95 s at pitch 2 reads as 1.9.
  EXPECT_NEAR(source.time(), c.stillPlayingAt * c.pitch, 1e-3);
  e.RunFor(c.finishedAt - c.stillPlayingAt, kDt);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0);
}

INSTANTIATE_TEST_SUITE_P(Audio, ClipLength,
                         testing::Values(LengthCase{"NormalPitch", 2, 1, 1.9f, 2.0f},
                                         LengthCase{"DoublePitch", 2, 2, 0.95f, 1.0f},
                                         LengthCase{"HalfPitch", 1, 0.5f, 1.9f, 2.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Playback, PlaybackIgnoresTheTimeScale) {
  // Scaled time stands still at 0, so the clip can reach its end only if playback counts unscaled
  // time.
  e.time().setTimeScale(0);
  source.setClip(Clip(1));
  source.Play();
  e.RunFor(1.0, kDt);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(Playback, StartsFromTheFrameAfterPlayIsCalledInsideAFrame) {
  // Calls Play from a frame hook, so the start falls inside a frame instead of between two steps.
  struct PlaysOnFirstFrame : Component {
    AudioSource* target = nullptr;
    void OnFrame() override {
      if (engine().time().frameCount() == 1) target->Play();
    }
  };
  source.setClip(Clip(1));
  e.CreateObject("trigger").AddComponent<PlaysOnFirstFrame>().target = &source;
  e.Step(kDt);
  EXPECT_EQ(source.time(), 0) << "heard from the end of the frame it was started in";
  e.Step(kDt);
  EXPECT_NEAR(source.time(), kDt, 1e-6);
}

TEST_F(Playback, ALoopingClipWrapsAndKeepsPlaying) {
  source.setClip(Clip(1));
  source.loop = true;
  source.Play();
  // 2.5 s passes the end of the 1 s clip twice and leaves 0.5.
  e.RunFor(2.5, kDt);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.5, 1e-3);
  // Clearing loop lets the current pass finish: 0.5 s are left, and the next run uses them up.
  source.loop = false;
  e.RunFor(0.5, kDt);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(Playback, AnEmptyClipIsOverAtOnce) {
  source.setClip(Clip(0));
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  source.PlayOneShot(Clip(0));
  EXPECT_EQ(source.oneShotCount(), 0);
}

TEST_F(Playback, OneShotsOverlapAndEachRunsToItsOwnEnd) {
  source.PlayOneShot(Clip(1));
  e.RunFor(0.5, kDt);
  source.PlayOneShot(Clip(1));
  EXPECT_EQ(source.oneShotCount(), 2);
  EXPECT_FALSE(source.isPlaying()) << "isPlaying is about the main clip";
  // The first one-shot is now 1.1 s in and over, the second 0.6 s in. The extra 0.1 s keeps the
  // check off the exact end.
  e.RunFor(0.6, kDt);
  EXPECT_EQ(source.oneShotCount(), 1);
  e.RunFor(0.5, kDt);
  EXPECT_EQ(source.oneShotCount(), 0);
}

TEST_F(Playback, StopEndsTheClipAndTheOneShots) {
  source.setClip(Clip(2));
  source.Play();
  source.PlayOneShot(Clip(2));
  e.RunFor(0.5, kDt);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.oneShotCount(), 0);
  EXPECT_EQ(source.time(), 0);
  e.Step(kDt);
  EXPECT_EQ(source.oneShotCount(), 0);
}

TEST_F(Playback, PauseHoldsThePositionUntilUnPause) {
  source.setClip(Clip(2));
  source.Play();
  e.RunFor(1.0, kDt);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  // Longer than the whole clip, so a pause that failed to hold would show as an ended clip.
  e.RunFor(5.0, kDt);
  EXPECT_NEAR(source.time(), 1.0, 1e-3);
  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  e.RunFor(1.0, kDt);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(Playback, TheListenersPauseHoldsPlayersThatDoNotIgnoreIt) {
  AudioSource& menu = e.CreateObject("menu").AddComponent<AudioSource>();
  menu.ignoreListenerPause = true;
  for (AudioSource* s : {&source, &menu}) {
    s->setClip(Clip(2));
    s->Play();
  }
  e.Get<AudioSystem>().setListenerPaused(true);
  e.RunFor(3.0, kDt);
  EXPECT_TRUE(source.isPlaying()) << "held, not ended";
  EXPECT_EQ(source.time(), 0);
  EXPECT_FALSE(menu.isPlaying());

  e.Get<AudioSystem>().setListenerPaused(false);
  e.RunFor(2.0, kDt);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(Playback, PlayOnEnableStartsTheClipWhenThePlayerWakes) {
  GameObject& box = e.CreateObject("box");
  box.SetActive(false);
  // Nothing sets playOnEnable on this one, so it also checks that the default is on.
  AudioSource& eager = box.AddComponent<AudioSource>();
  AudioSource& quiet = box.AddComponent<AudioSource>();
  eager.setClip(Clip(2));
  quiet.setClip(Clip(2));
  quiet.playOnEnable = false;

  box.SetActive(true);
  EXPECT_TRUE(eager.isPlaying());
  EXPECT_FALSE(quiet.isPlaying());

  e.RunFor(1.0, kDt);
  box.SetActive(false);
  EXPECT_FALSE(eager.isPlaying()) << "a disabled player stops";
  EXPECT_EQ(eager.time(), 0);
}

TEST_F(Playback, ADisabledPlayerRefusesToPlayWithAWarning) {
  LogCapture log;
  source.setClip(Clip(1));
  source.setEnabled(false);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "speaker"));
}

TEST_F(Playback, SettingTheTimeWhileStoppedIsWhereTheNextPlayStarts) {
  source.setClip(Clip(2));
  source.setTime(1.5f);
  source.Play();
  // 1.5 + 0.4 = 1.9 is short of the 2 s length; the next 0.1 s reaches it.
  e.RunFor(0.4, kDt);
  EXPECT_TRUE(source.isPlaying());
  e.RunFor(0.1, kDt);
  EXPECT_FALSE(source.isPlaying());
}

}  // namespace
