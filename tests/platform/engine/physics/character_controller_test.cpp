/*
 * Checks the character controller against ground, walls, steps, ramps and triggers. Each frame the
 * walker is moved by a fixed distance plus a small pull down, and then the engine is stepped. The
 * pull keeps it pressed to the ground, and the collision flags of all the moves are gathered so
 * that a touch in any frame counts. Expected positions leave room for the controller's skin, the
 * gap it keeps from surfaces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/physics/physics_scene.hpp"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kGravityStep = -9.81f * kStep * kStep * 10;  // a steady pull down, as a walker script gives

// A walker 2 m tall with a 0.5 m radius whose feet start just above the ground at the origin.
struct Walk : testing::Test {
  std::vector<std::string> journal;  // outlives the engine, whose teardown still reports
  std::vector<ContactLog::Hit> hits;
  Engine e;
  GameObject& walker = e.CreateObject("walker");
  CharacterController* controller = nullptr;

  Walk() {
    Ground(e);
    // The position is the middle of the 2 m body, so the feet start 5 cm up.
    walker.transform().setPosition({0, 1.05f, 0});
    controller = &walker.AddComponent<CharacterController>(0.5f, 2.0f);
  }
  // Moves `across` per frame (plus the pull down) for `frames` frames; returns every flag seen.
  CollisionFlags Stroll(Vec3 across, int frames) {
    CollisionFlags seen = CollisionFlags::None;
    for (int i = 0; i < frames; ++i) {
      seen = seen | controller->Move(across + Vec3{0, kGravityStep, 0});
      e.Step(kStep);
    }
    return seen;
  }
  Vec3 feet() const { return walker.transform().position() - Vec3{0, 1, 0}; }
};

TEST_F(Walk, StandsOnTheGroundASkinAbove) {
  // Ten pulls of 2.7 cm are more than enough to close the 5 cm gap.
  Stroll({}, 10);
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_NEAR(feet().y, controller->skinWidth(), 5e-3f);
  controller->Move({});
  EXPECT_TRUE(controller->isGrounded()) << "standing still still finds the ground";
  EXPECT_EQ(controller->velocity(), Vec3::Zero());
}

TEST_F(Walk, SlidesAlongAWallItWalksIntoAtAnAngle) {
  StaticBox(e, "wall", {2, 2, 0}, {1, 4, 40});  // its face at x = 1.5
  const CollisionFlags seen = Stroll({0.1f, 0, 0.1f}, 60);
  EXPECT_TRUE(HasFlag(seen, CollisionFlags::Sides));
  EXPECT_NEAR(walker.transform().position().x, 1.5f - controller->radius() - controller->skinWidth(), 0.01f);
  // 60 frames of 0.1 m, as if the wall were not there.
  EXPECT_NEAR(walker.transform().position().z, 6.0f, 0.15f) << "the sideways part of the walk goes on";
  EXPECT_NEAR(controller->velocity().z, 0.1f / kStep, 0.5f);
}

struct StepCase {
  const char* name;
  float height;
  bool climbs;
};

// The two heights lie on either side of the step offset, so one is climbed and the other acts as a
// wall.
class Steps : public Walk, public testing::WithParamInterface<StepCase> {};

TEST_P(Steps, ClimbsStepsUpToItsStepOffset) {
  const StepCase& c = GetParam();
  StaticBox(e, "step", {3, c.height / 2, 0}, {2, c.height, 4});  // from x = 2 to 4
  Stroll({}, 5);
  // 3 m in all if nothing stops it, which ends on top of the step, between its edges at x = 2 and
  // 4.
  Stroll({0.05f, 0, 0}, 60);
  if (c.climbs) {
    EXPECT_GT(walker.transform().position().x, 2.5f);
    EXPECT_NEAR(feet().y, c.height + controller->skinWidth(), 0.01f);
  } else {
    EXPECT_NEAR(walker.transform().position().x, 2 - controller->radius() - controller->skinWidth(), 0.01f);
    EXPECT_NEAR(feet().y, controller->skinWidth(), 0.01f);
  }
  EXPECT_TRUE(controller->isGrounded());
}
INSTANTIATE_TEST_SUITE_P(Heights, Steps,
                         testing::Values(StepCase{"Kerb", 0.2f, true}, StepCase{"Wall", 0.8f, false}),
                         [](const auto& p) { return p.param.name; });

TEST_F(Walk, WalksUpAGentleRampButNotASteepOne) {
  // The ramps are 3 m wide and lie 6 m apart in z, so each walk meets only one of them.
  auto ramp = [&](const char* name, float z, float degrees) {
    GameObject& go = StaticBox(e, name, {5, 0, z}, {8, 0.2f, 3});
    go.transform().setEulerAngles({0, 0, degrees});  // rising toward +x from about x = 5
  };
  ramp("gentle", 0, 25);
  ramp("steep", 6, 60);
  // 8 m of walking. At x = 8 the gentle ramp is about 3 x tan 25° = 1.4 m above the ground.
  Stroll({0.1f, 0, 0}, 80);
  EXPECT_GT(feet().y, 1.0f) << "up the gentle ramp";
  walker.transform().setPosition({0, 1.05f, 6});
  Stroll({0.1f, 0, 0}, 80);
  EXPECT_LT(feet().y, 0.35f) << "held at the foot of the steep one";
  EXPECT_LT(walker.transform().position().x, 5);
}

TEST_F(Walk, EntersTriggersItWalksThrough) {
  GameObject& zone = StaticBox(e, "zone", {2, 1, 0}, {1, 2, 2});
  zone.GetComponent<BoxCollider>()->setIsTrigger(true);
  zone.AddComponent<ContactLog>(journal, hits);
  // The zone spans x = 1.5 to 2.5 and the walk covers 6 m, so the walker comes out on the far side
  // and the exit is reported.
  Stroll({0.1f, 0, 0}, 60);
  // Stay lines may come in between, in a number that is not fixed here, so only the first and last
  // entries are compared.
  ASSERT_GE(journal.size(), 2u);
  EXPECT_EQ(journal.front(), "enter walker");
  EXPECT_EQ(journal.back(), "exit walker");
  EXPECT_GT(walker.transform().position().x, 4) << "a trigger does not stop it";
}

}  // namespace
