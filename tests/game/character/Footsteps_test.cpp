// Footsteps sound only while the walker moves on the ground, at a pace that follows its speed.
#include <gtest/gtest.h>

#include "game/character/walker_fixture.hpp"

namespace walker_test {
namespace {

// Frames until the step sound first plays, or -1 within `frames`.
int FramesToFirstStep(engine::Engine& e, const engine::AudioSource& sound, int frames) {
  // Counts from 1, so the result times kFrame is the time walked. A sound already playing returns
  // 1 at once, so it has to be stopped before a second measurement.
  for (int i = 1; i <= frames; ++i) {
    e.Step(kFrame);
    if (sound.isPlaying()) return i;
  }
  return -1;
}

TEST_F(WalkerFixture, NoStepWhileStandingStill) {
  EXPECT_EQ(FramesToFirstStep(e, *sound, 120), -1);
  EXPECT_FLOAT_EQ(steps->accumulatedSeconds(), 0);
}

TEST_F(WalkerFixture, TheFirstStepSoundsOnceMoreThanFourTenthsOfASecondOfWalkingHavePassed) {
  EXPECT_FLOAT_EQ(steps->step_Distance, 0.4f) << "handed over by the walker";
  EXPECT_FLOAT_EQ(steps->Volum_min, 0.2f);
  EXPECT_FLOAT_EQ(steps->Volum_max, 0.6f);
  walker->RunAxis = {0, 1};
  const int frames = FramesToFirstStep(e, *sound, 120);
  EXPECT_NEAR(frames * kFrame, 0.4f, 2 * kFrame);
  EXPECT_GE(sound->volume, 0.2f);
  EXPECT_LE(sound->volume, 0.6f);
}

TEST_F(WalkerFixture, RunningStepsComeQuickerAndCrouchingOnesSlower) {
  walker->RunAxis = {0, 1};
  walker->Run();
  const int running = FramesToFirstStep(e, *sound, 120);
  walker->RunAxis = {};
  // Silences the running step, then stands still so that the crouching count starts from zero.
  sound->Stop();
  Settle();
  walker->Crouch();
  Settle();
  walker->RunAxis = {0, 1};
  const int crouching = FramesToFirstStep(e, *sound, 120);
  // The 0.4 s pace belongs to the walking speed of 7.5 and scales inversely: about 0.26 s at 11.5
  // and 0.75 s at 4.
  EXPECT_NEAR(running * kFrame, 0.4f * 7.5f / 11.5f, 2 * kFrame);
  EXPECT_NEAR(crouching * kFrame, 0.4f * 7.5f / 4, 3 * kFrame) << "a frame or so late: the first frame of a walk counts no speed";
}

TEST_F(WalkerFixture, NoStepInTheAirAndTheCountWaitsForTheGround) {
  walker->RunAxis = {0, 1};
  e.RunFrames(12, kFrame);  // 0.2 s of the 0.4 s walked
  const float walked = steps->accumulatedSeconds();
  EXPECT_GT(walked, 0.15f);
  walker->Jump();
  e.RunFrames(3, kFrame);
  ASSERT_FALSE(mover->isGrounded());
  const float airborne = steps->accumulatedSeconds();
  // The jump lasts about 0.3 s, or 18 frames, so after 3 + 10 frames the walker is still in the
  // air. Counting on through them would have passed 0.4 s and sounded a step.
  e.RunFrames(10, kFrame);
  EXPECT_FLOAT_EQ(steps->accumulatedSeconds(), airborne) << "the count waits in the air";
  EXPECT_FALSE(sound->isPlaying());

  walker->RunAxis = {};
  Settle();
  EXPECT_FLOAT_EQ(steps->accumulatedSeconds(), 0) << "standing still starts it again";
}

}  // namespace
}  // namespace walker_test
