/*
 * Runs the Animation and Animator components inside a real Engine and checks what they report
 * after a known number of frames. Tests create their own Engine, so nothing carries over, and time
 * passes only through Step or RunFrames, which makes a result frame count times step times scale
 * or speed. Plays that must fail are checked through their return value and the logged error.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 0.1f;

TEST(Animation, PlaysForItsLengthInScaledOrUnscaledTime) {
  struct Case {
    const char* what;
    float timeScale;
    bool clipUnscaled, componentUnscaled;
    bool playingAfterLength;
  };
  // Either unscaled flag alone keeps a clip running at time scale 0. At half speed five frames
  // advance it by 5 x 0.1 x 0.5 = 0.25 s, short of 0.45 s, so it is still playing.
  const Case cases[] = {
      {"scaled, running", 1, false, false, false},      {"scaled, paused", 0, false, false, true},
      {"unscaled clip, paused", 0, true, false, false}, {"unscaled component, paused", 0, false, true, false},
      {"scaled, half speed", 0.5f, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine e;
    auto& anim = e.CreateObject("menu").AddComponent<Animation>();
    anim.AddClip({"SlideIn", 0.45f, c.clipUnscaled});
    anim.useUnscaledTime = c.componentUnscaled;
    e.time().setTimeScale(c.timeScale);
    ASSERT_TRUE(anim.Play("SlideIn"));
    e.RunFrames(4, kFrame);
    EXPECT_TRUE(anim.IsPlaying("SlideIn")) << "0.4 s into a 0.45 s clip at most";
    // The fifth frame takes an unslowed clip to 0.5 s, past its length.
    e.RunFrames(1, kFrame);
    EXPECT_EQ(anim.isPlaying(), c.playingAfterLength);
  }
}

TEST(Animation, StopAndUnknownClips) {
  Engine e;
  auto& anim = e.CreateObject("menu").AddComponent<Animation>();
  anim.AddClip({"Pulse", 2});
  anim.Play("Pulse");
  e.Step(kFrame);
  anim.Stop();
  EXPECT_FALSE(anim.isPlaying());

  LogCapture capture;
  EXPECT_FALSE(anim.Play("Spin"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "'menu'"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "'Spin'"));
}

TEST(Animation, PlayWithoutANameStartsTheFirstClip) {
  Engine e;
  auto& anim = e.CreateObject("label").AddComponent<Animation>();
  LogCapture capture;
  // With no clip added there is nothing to start, so the call fails and the error names the
  // object.
  EXPECT_FALSE(anim.Play());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "'label'"));
  anim.AddClip({"Pop", 1});
  anim.AddClip({"Fade", 1});
  EXPECT_TRUE(anim.Play());
  EXPECT_TRUE(anim.IsPlaying("Pop"));
}

TEST(Animator, HoldsStateTimeAndParametersForTheCodeThatReadsThem) {
  Engine e;
  auto& animator = e.CreateObject("gauge").AddComponent<Animator>();
  animator.speed = 2;
  animator.Play("Idle");
  // Three frames of 0.1 s at speed 2 make 0.6 s of state time.
  e.RunFrames(3, kFrame);
  EXPECT_NEAR(animator.stateTime(), 0.6f, 1e-5f);
  animator.Play("Idle");
  EXPECT_EQ(animator.currentState(), "Idle");
  EXPECT_FLOAT_EQ(animator.stateTime(), 0) << "playing a state again restarts it";

  animator.SetBool("Boosting", true);
  animator.SetFloat("Speed", 42);
  EXPECT_TRUE(animator.GetBool("Boosting"));
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 42);
  EXPECT_FALSE(animator.GetBool("Never set"));

  animator.SetTrigger("Flash");
  EXPECT_TRUE(animator.IsTriggerSet("Flash"));
  // Consuming a trigger also clears it, so the second call finds nothing; IsTriggerSet above only
  // looked.
  EXPECT_TRUE(animator.ConsumeTrigger("Flash"));
  EXPECT_FALSE(animator.ConsumeTrigger("Flash"));
}

}  // namespace
