/*
 * Steps small scenes and checks how rigidbodies fall, rest, sleep, take forces, obey frozen axes
 * and follow moves made by script. Each test creates its own Engine, changes a body through its
 * Rigidbody or Transform, steps by `kStep` and reads the result back from the same objects.
 * Expected values are worked out by hand from mass, size and step length, and the tolerances leave
 * room for the solver. The last test compares two whole runs for exact equality.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/physics/physics_scene.hpp"

using namespace engine;
using namespace physics_test;

namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The parameter picks the ground: true for a triangle mesh, false for a box.
class RestingOn : public testing::TestWithParam<bool> {};

TEST_P(RestingOn, AFallingBoxComesToRestOnTheGroundAndSleeps) {
  Engine e;
  if (GetParam()) {
    MeshGround(e);
  } else {
    Ground(e);
  }
  Rigidbody& box = DynamicBox(e, "box", {0.3f, 3, -0.2f});
  e.RunFor(3, kStep);
  // A unit cube rests with its centre half a metre above the ground's top at 0. x and z must stay
  // where the box was dropped, so it may not drift or tip over.
  ExpectNear(box.transform().position(), {0.3f, 0.5f, -0.2f}, 0.02f);
  EXPECT_LT(box.velocity().Length(), 0.05f);
  // Coming to rest and falling asleep are checked apart: after the first three seconds the box
  // need only be slow, and after three more it must sleep.
  e.RunFor(3, kStep);
  EXPECT_TRUE(box.IsSleeping());
}
INSTANTIATE_TEST_SUITE_P(Ground, RestingOn, testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Mesh" : "Box"; });

struct ForceCase {
  const char* name;
  ForceMode mode;
  float expectedSpeed;  // of a 2 kg body pushed with 4 units for one step
};

class ForceModes : public testing::TestWithParam<ForceCase> {};

// Force and Impulse are divided by the mass, while Acceleration and VelocityChange ignore it.
// Force and Acceleration are also scaled by the step's length, while the other two act in full at
// once. With 4 units on 2 kg, Impulse gives 2 m/s and Force gives 2 * kStep.
TEST_P(ForceModes, PushHonoursTheMass) {
  Engine e;
  Rigidbody& body = DynamicBox(e, "body", {}, Vec3::One(), 2);
  // With gravity on, the step would add a downward speed and the y check would fail.
  body.setUseGravity(false);
  body.AddForce({4, 0, 0}, GetParam().mode);
  e.Step(kStep);
  ExpectNear(body.velocity(), {GetParam().expectedSpeed, 0, 0}, 1e-4f);
}
INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         testing::Values(ForceCase{"Force", ForceMode::Force, 4.0f / 2 * kStep},
                                         ForceCase{"Acceleration", ForceMode::Acceleration, 4.0f * kStep},
                                         ForceCase{"Impulse", ForceMode::Impulse, 4.0f / 2},
                                         ForceCase{"VelocityChange", ForceMode::VelocityChange, 4.0f}),
                         [](const auto& p) { return p.param.name; });

TEST(Rigidbody, AnOffCentreImpulseSpinsTheBodyAndPointVelocityFollows) {
  Engine e;
  Rigidbody& body = DynamicBox(e, "body", {});
  body.setUseGravity(false);
  body.setAngularDrag(0);
  // A 1 kg unit cube turns with inertia 1/6 about each axis.
  body.AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
  // Nothing has been stepped yet, so an impulse must show in the velocities as soon as it is
  // applied.
  ExpectNear(body.velocity(), {0, 0, 1}, 1e-4f);
  // The angular impulse is r × J = (1, 0, 0) × (0, 0, 1) = (0, -1, 0), and dividing by 1/6 gives
  // -6 about y.
  ExpectNear(body.angularVelocity(), {0, -6, 0}, 1e-3f);
  // Point velocity is v + ω × r. Here ω × r = (0, -6, 0) × (1, 0, 0) = (0, 0, 6), and the body's
  // own 1 along z makes 7.
  ExpectNear(body.GetPointVelocity({1, 0, 0}), {0, 0, 7}, 1e-3f);
}

TEST(Rigidbody, FrozenAxesDoNotMove) {
  Engine e;
  Rigidbody& body = DynamicBox(e, "body", {0, 5, 0});
  body.setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  // The push lands half a metre above the centre, so without the rotation freeze it would tip the
  // body. Gravity stays on, so the y freeze has work to do as well. x is left free and must still
  // move.
  body.AddForceAtPosition({3, 0, 0}, {0, 5.5f, 0}, ForceMode::Impulse);
  e.RunFrames(30, kStep);
  EXPECT_FLOAT_EQ(body.transform().position().y, 5);
  EXPECT_GT(body.transform().position().x, 1);
  EXPECT_EQ(body.transform().rotation(), Quat::Identity());
}

struct PartCase {
  const char* name;
  Vec3 localPosition, euler, localScale, size;
  // Where the root ends once the part's lowest face meets the ground. Raised: the face is 2 - 0.5
  // = 1.5 above the root, so the root stops at -1.5. Scaled: the half height doubles to 1, giving
  // -1. Turned: the 4 m side stands upright with half height 2, giving 0.
  float restingRootY;  // the ground's top is at 0
};

class CompoundParts : public testing::TestWithParam<PartCase> {};

TEST_P(CompoundParts, ChildCollidersJoinTheBodyWhereTheySit) {
  const PartCase& c = GetParam();
  Engine e;
  Ground(e);
  GameObject& root = e.CreateObject("root");
  root.transform().setPosition({0, 6, 0});
  // The root gets no collider of its own, so the child's box alone decides where the body stops
  // and the root may sink below the ground.
  Rigidbody& rb = root.AddComponent<Rigidbody>();
  GameObject& part = e.CreateObject("part");
  part.transform().SetParent(&root.transform(), false);
  part.transform().setLocalPosition(c.localPosition);
  part.transform().setLocalEulerAngles(c.euler);
  part.transform().setLocalScale(c.localScale);
  BoxCollider& collider = part.AddComponent<BoxCollider>(c.size);
  // The collider must find the body by looking up its parents, as its own object has none.
  EXPECT_EQ(collider.attachedRigidbody(), &rb);
  e.RunFor(4, kStep);
  EXPECT_NEAR(root.transform().position().y, c.restingRootY, 0.03f);
}
INSTANTIATE_TEST_SUITE_P(Placement, CompoundParts,
                         testing::Values(PartCase{"Raised", {0, 2, 0}, {}, Vec3::One(), Vec3::One(), -1.5f},
                                         PartCase{"Scaled", {0, 2, 0}, {}, {2, 2, 2}, Vec3::One(), -1.0f},
                                         PartCase{
                                             "Turned", {0, 2, 0}, {0, 0, 90}, Vec3::One(), {4, 2, 2}, 0.0f}),
                         [](const auto& p) { return p.param.name; });

TEST(Rigidbody, CentreOfMassComesFromTheCollidersUntilSet) {
  Engine e;
  GameObject& root = e.CreateObject("root");
  Rigidbody& rb = root.AddComponent<Rigidbody>();
  auto part = [&](Vec3 at, float size) {
    GameObject& go = e.CreateObject("part");
    go.transform().SetParent(&root.transform(), false);
    go.transform().setLocalPosition(at);
    go.AddComponent<BoxCollider>(Vec3::One() * size);
  };
  part({1, 0, 0}, 2);   // 8 m³
  part({-1, 0, 0}, 1);  // 1 m³
  // The parts weigh in by volume: (8 * 1 + 1 * -1) / 9 = 7/9 along x.
  ExpectNear(rb.centerOfMass(), {7.0f / 9.0f, 0, 0}, 1e-4f);
  rb.setCenterOfMass({0, -0.5f, 0});
  // The root sits unrotated at the origin, so local and world centres are equal here.
  ExpectNear(rb.worldCenterOfMass(), {0, -0.5f, 0}, 1e-5f);
  EXPECT_EQ(root.transform().position(), Vec3::Zero())
      << "moving the centre of mass leaves the object in place";
}

TEST(Rigidbody, ScriptMovesAreHonouredForBodiesAndStaticColliders) {
  Engine e;
  GameObject& ground = Ground(e);
  Rigidbody& box = DynamicBox(e, "box", {0, 0.5f, 0});
  e.RunFor(3, kStep);
  ASSERT_TRUE(box.IsSleeping());

  // With the ground at -2.5 its top is at -2, so the box should settle with its centre at -1.5.
  // Nothing wakes the box by hand: moving the static collider has to do it.
  ground.transform().setPosition({0, -2.5f, 0});  // the sleeping box must notice
  e.RunFor(2, kStep);
  EXPECT_NEAR(box.transform().position().y, -1.5f, 0.03f);

  box.transform().setPosition({6, 4, 0});
  // Clearing the velocity leaves one step of gravity, a few millimetres, well within the 0.01
  // allowed on y.
  box.setVelocity({});
  e.Step(kStep);
  EXPECT_FLOAT_EQ(box.transform().position().x, 6);
  EXPECT_NEAR(box.transform().position().y, 4, 0.01f);
}

TEST(Rigidbody, KinematicMovesCarryTheirVelocity) {
  Engine e;
  Rigidbody& lift = DynamicBox(e, "lift", {});
  lift.setIsKinematic(true);
  for (int i = 1; i <= 30; ++i) {
    // Each target is 2 * kStep further than the last, which is 2 m/s. The target is set anew
    // before each step, and the velocity checked below comes from that movement, as no call sets
    // it.
    lift.MovePosition({i * kStep * 2, 0, 0});
    e.Step(kStep);
  }
  EXPECT_NEAR(lift.transform().position().x, 1, 1e-4f);
  ExpectNear(lift.velocity(), {2, 0, 0}, 1e-3f);
  EXPECT_EQ(lift.velocity(), lift.GetPointVelocity({5, 5, 5})) << "a kinematic mover does not spin";
}

TEST(Rigidbody, TheSameSceneRunsTheSameWayEveryTime) {
  // Each run has its own Engine, so nothing carries over. The state is copied out as plain floats
  // because the bodies die with the engine when the lambda returns.
  auto run = [] {
    Engine e;
    Ground(e);
    std::vector<Rigidbody*> boxes;
    for (int i = 0; i < 6; ++i) {
      // The boxes start nearly stacked, each shifted and turned a little more than the one below,
      // so they fall onto one another and the result depends on the order in which contacts are
      // solved.
      Rigidbody& b = DynamicBox(e, "box", {0.1f * i, 1.2f * i + 1, 0.05f * i});
      b.transform().setEulerAngles({7.0f * i, 11.0f * i, 0});
      boxes.push_back(&b);
    }
    e.RunFrames(240, kStep);
    std::vector<float> state;
    for (Rigidbody* b : boxes) {
      const Vec3 p = b->transform().position();
      const Quat q = b->transform().rotation();
      state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return state;
  };
  // The floats are compared exactly, because a tolerance would hide a small difference in order
  // that grows over a longer run.
  EXPECT_EQ(run(), run());
}

}  // namespace
