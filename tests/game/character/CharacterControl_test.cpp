// The walker's kinematics on the engine's character mover: ground speeds by stance and key, the
// jump's rise under gravity, crouching and standing, the look limits, slopes and steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/character/walker_fixture.hpp"

namespace walker_test {
namespace {

struct SpeedCase {
  const char* name;
  void (CharacterControl::*stance)();  // null: as the walker starts
  bool shiftHeld;
  float metresPerSecond;
};

class WalkerSpeed : public WalkerFixture, public ::testing::WithParamInterface<SpeedCase> {};

// One second straight ahead on flat ground covers the stance's speed; shift runs in any stance.
TEST_P(WalkerSpeed, CoversItsStancesSpeedInASecond) {
  const SpeedCase& c = GetParam();
  if (c.stance) (walker->*c.stance)();
  if (c.shiftHeld) keys().PressKey(engine::KeyCode::LeftShift);
  Settle();
  const float startZ = body.transform().position().z;
  walker->RunAxis = {0, 1};
  e.RunFrames(60, kFrame);
  EXPECT_NEAR(body.transform().position().z - startZ, c.metresPerSecond, 0.1f);
  EXPECT_TRUE(mover->isGrounded());
  EXPECT_NEAR(body.transform().position().x, 0, 1e-3f) << "straight ahead stays on its line";
}

INSTANTIATE_TEST_SUITE_P(
    Stances, WalkerSpeed,
    ::testing::Values(SpeedCase{"Walking", nullptr, false, 7.5f}, SpeedCase{"Running", &CharacterControl::Run, false, 11.5f},
                      SpeedCase{"ShiftHeld", nullptr, true, 11.5f}, SpeedCase{"Crouching", &CharacterControl::Crouch, false, 4},
                      SpeedCase{"RunThenWalk", &CharacterControl::Walk, false, 7.5f},
                      SpeedCase{"CrouchingWithShift", &CharacterControl::Crouch, true, 11.5f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(WalkerFixture, AJumpRisesAtThreeMetresASecondAndPeaksAsGravitySpendsIt) {
  const float start = feet().y;
  ASSERT_TRUE(mover->isGrounded());
  walker->Jump();
  EXPECT_FLOAT_EQ(walker->velocity().y, 3);
  float apex = start;
  int framesUp = 0;
  for (int i = 0; i < 60; ++i) {
    e.Step(kFrame);
    if (feet().y > apex) {
      apex = feet().y;
      framesUp = i + 1;
    }
  }
  // v^2 / 2g = 9 / 40 m, reached after v / g = 0.15 s (a frame's worth either way).
  EXPECT_NEAR(apex - start, 9.0f / 40, 0.03f);
  EXPECT_NEAR(framesUp * kFrame, 0.15f, 2 * kFrame);
  EXPECT_TRUE(mover->isGrounded()) << "back on the ground within a second";
  EXPECT_NEAR(feet().y, start, 0.02f);
}

TEST_F(WalkerFixture, CrouchHalvesTheBodyAndCapsuleKeepingTheFeetAndStandGivesItAllBack) {
  const engine::Vec3 feetBefore = feet();
  walker->Crouch();
  EXPECT_EQ(body.transform().localScale(), (engine::Vec3{1, 0.5f, 1}));
  EXPECT_FLOAT_EQ(mover->height(), 1);
  EXPECT_NEAR(feet().y, feetBefore.y, 1e-4f);
  EXPECT_FLOAT_EQ(walker->walkingSpeed, 4);
  walker->Crouch();
  EXPECT_NEAR(feet().y, feetBefore.y, 1e-4f) << "a second crouch does not sink the walker into the ground";
  Settle();
  EXPECT_TRUE(mover->isGrounded());

  walker->Stand();
  EXPECT_EQ(body.transform().localScale(), engine::Vec3::One());
  EXPECT_FLOAT_EQ(mover->height(), 2);
  EXPECT_NEAR(feet().y, feetBefore.y, 0.02f);
  EXPECT_FLOAT_EQ(walker->walkingSpeed, 7.5f);
  EXPECT_FALSE(walker->crouching());
}

TEST_F(WalkerFixture, AWalkerCrouchingUnderALowRoofStaysCrouched) {
  walker->Crouch();
  Settle();
  engine::GameObject& roof = e.CreateObject("Roof");
  roof.transform().setPosition({0, 1.6f, 0});  // its underside 1.5 m up: room for 1 m, not 2
  roof.AddComponent<engine::BoxCollider>(engine::Vec3{6, 0.2f, 6});
  e.RunFrames(2, kFrame);
  walker->Stand();
  EXPECT_TRUE(walker->crouching());
  EXPECT_FLOAT_EQ(mover->height(), 1);
}

TEST_F(WalkerFixture, LookingTurnsTheBodyAndTiltsTheCameraUpToFortyFiveDegreesEachWay) {
  walker->LookAxis = {10, 0};
  e.RunFrames(3, kFrame);
  EXPECT_NEAR(body.transform().eulerAngles().y, 60, 0.01f) << "10 x 2 degrees a frame, not scaled by time";
  walker->LookAxis = {0, 1};
  e.RunFrames(60, kFrame);
  EXPECT_FLOAT_EQ(walker->pitch(), -45) << "up";
  walker->LookAxis = {0, -1};
  e.RunFrames(120, kFrame);
  EXPECT_FLOAT_EQ(walker->pitch(), 45) << "down";
  EXPECT_NEAR(walker->playerCamera->transform().localEulerAngles().x, 45, 0.01f);
}

TEST_F(WalkerFixture, WithCanMoveOffInputNeitherMovesNorTurnsItButGravityStillPulls) {
  walker->canMove = false;
  walker->RunAxis = {1, 1};
  walker->LookAxis = {5, 5};
  body.transform().setPosition({0, 3, 0});
  e.RunFrames(90, kFrame);
  EXPECT_NEAR(body.transform().position().x, 0, 1e-4f);
  EXPECT_NEAR(body.transform().position().z, 0, 1e-4f);
  EXPECT_NEAR(body.transform().eulerAngles().y, 0, 1e-3f);
  EXPECT_FLOAT_EQ(walker->pitch(), 0);
  EXPECT_TRUE(mover->isGrounded()) << "it fell back to the ground";
}

struct GroundCase {
  const char* name;
  float slopeDegrees;  // a ramp across the way ahead; 0: a step instead
  float stepHeight;
  bool passes;
};

class WalkerGround : public WalkerFixture, public ::testing::WithParamInterface<GroundCase> {};

// Walking at what lies ahead for a second: the walker climbs slopes up to the mover's limit and
// steps up to its step offset, and is stopped by anything steeper or taller.
TEST_P(WalkerGround, ClimbsWhatTheMoverAllowsAndNothingElse) {
  const GroundCase& c = GetParam();
  mover->setStepOffset(0.4f);
  mover->setSlopeLimit(45);
  engine::GameObject& obstacle = e.CreateObject("Ahead");
  if (c.slopeDegrees > 0) {
    // A long plank tilted up, its low end buried just ahead of the walker.
    const float length = 12, rad = c.slopeDegrees * engine::kDegToRad;
    obstacle.transform().SetPositionAndRotation({0, std::sin(rad) * length / 2 - 0.1f, 2 + std::cos(rad) * length / 2},
                                                engine::Quat::Euler(-c.slopeDegrees, 0, 0));
    obstacle.AddComponent<engine::BoxCollider>(engine::Vec3{6, 0.2f, length});
  } else {
    obstacle.transform().setPosition({0, c.stepHeight / 2, 13});
    obstacle.AddComponent<engine::BoxCollider>(engine::Vec3{6, c.stepHeight, 20});
  }
  e.RunFrames(2, kFrame);
  walker->RunAxis = {0, 1};
  e.RunFrames(60, kFrame);
  const float z = body.transform().position().z;
  if (c.passes) {
    EXPECT_GT(z, 4) << "it went on up";
    EXPECT_GT(feet().y, 0.15f);
  } else {
    EXPECT_LT(z, 3.5f) << "it was held back";
    EXPECT_LT(feet().y, 0.1f);
  }
}

INSTANTIATE_TEST_SUITE_P(Limits, WalkerGround,
                         ::testing::Values(GroundCase{"GentleSlope", 20, 0, true}, GroundCase{"SteepSlope", 60, 0, false},
                                           GroundCase{"Kerb", 0, 0.25f, true}, GroundCase{"Wall", 0, 0.8f, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(WalkerFixture, TheGroundedFlagFollowsTheMoverAndTheJumpButtonFollowsIt) {
  engine::GameObject& jump = e.CreateObject("Jump Button");
  walker->jump_Button = &jump;
  e.RunFrames(1, kFrame);
  EXPECT_TRUE(mover->isGrounded());
  EXPECT_TRUE(jump.activeSelf());
  walker->Jump();
  e.RunFrames(3, kFrame);
  EXPECT_FALSE(mover->isGrounded());
  EXPECT_FALSE(jump.activeSelf()) << "no jumping in the air";
  e.RunFrames(40, kFrame);
  EXPECT_TRUE(mover->isGrounded());
  EXPECT_TRUE(jump.activeSelf());
}

}  // namespace
}  // namespace walker_test
