/*
 * Checks what bodies report when they collide, which layers may touch, how smoothly a box crosses
 * a triangle mesh, and what happens when touching bodies are destroyed. Scenes are built from the
 * shared helpers and run for a set time, and then positions, or the hits written down by
 * ContactLog, are compared with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/physics/physics_scene.hpp"

using namespace engine;
using namespace physics_test;

namespace {

TEST(Collision, ALandingIsReportedOnceToBothSidesFromEachPointOfView) {
  std::vector<std::string> journal;
  std::vector<ContactLog::Hit> boxHits, groundHits;
  Engine e;
  Ground(e).AddComponent<ContactLog>(journal, groundHits);
  Rigidbody& box = DynamicBox(e, "box", {0, 2, 0});
  box.gameObject().AddComponent<ContactLog>(journal, boxHits);
  e.RunFor(3, kStep);

  // The box rests on the ground for the remainder of the three seconds, and that lasting contact
  // must not count as a new hit.
  ASSERT_EQ(boxHits.size(), 1u);
  ASSERT_EQ(groundHits.size(), 1u);
  const ContactLog::Hit& onBox = boxHits.front();
  EXPECT_EQ(onBox.other, "ground");
  EXPECT_GT(onBox.normal.y, 0.99f) << "the ground pushes the box up";
  // Fell about 1.5 m: some 5.4 m/s, the ground coming up at it.
  EXPECT_NEAR(onBox.relativeVelocity.y, 5.4f, 0.3f);
  EXPECT_GT(onBox.impulse.y, 0);
  const ContactLog::Hit& onGround = groundHits.front();
  EXPECT_EQ(onGround.other, "box");
  EXPECT_LT(onGround.normal.y, -0.99f);
  // The same contact seen from the other side: speed and impulse keep their size and change sign.
  EXPECT_FLOAT_EQ(onGround.relativeVelocity.y, -onBox.relativeVelocity.y);
  EXPECT_FLOAT_EQ(onGround.impulse.y, -onBox.impulse.y);
}

TEST(Collision, IgnoredLayersPassThroughEachOther) {
  Engine e;
  PhysicsWorld& world = e.Get<PhysicsWorld>();
  Ground(e).setLayer(9);
  world.IgnoreLayerCollision(8, 9);
  // The pair was set as 8 and 9 and is asked for as 9 and 8, since its order must not matter.
  EXPECT_TRUE(world.GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(world.GetIgnoreLayerCollision(8, 8));

  Rigidbody& ghost = DynamicBox(e, "ghost", {0, 1, 0});
  ghost.gameObject().setLayer(8);
  // Stays off layer 8, to show that the ground still holds up everything else.
  Rigidbody& solid = DynamicBox(e, "solid", {3, 1, 0});
  e.RunFor(1, kStep);
  // With nothing to stop it, a body falls about 4.9 m in a second.
  EXPECT_LT(ghost.transform().position().y, -1);
  EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.02f);

  world.IgnoreLayerCollision(8, 9, false);
  ghost.transform().setPosition({0, 1, 0});
  // The ghost still has its falling speed, which moving it does not take away.
  ghost.setVelocity({});
  e.RunFor(1, kStep);
  EXPECT_NEAR(ghost.transform().position().y, 0.5f, 0.02f);

  LogCapture capture;
  world.IgnoreLayerCollision(3, 40);
  EXPECT_TRUE(capture.Contains("layers 3 and 40"));
}

class MeshEdges : public testing::TestWithParam<bool> {};

TEST_P(MeshEdges, ABoxSlidesOverAMeshWithoutCatchingOnItsInnerEdges) {
  Engine e;
  // 16 cells over 40 m make squares of 2.5 m, so the sled crosses many inner edges on its way.
  MeshGround(e, 16, GetParam());
  Rigidbody& sled = DynamicBox(e, "sled", {-15, 0.6f, 0.3f}, {1.8f, 1.2f, 4.2f}, 1200);
  // Turned so that its sides meet the grid lines at an angle.
  sled.transform().setEulerAngles({0, 30, 0});
  sled.setVelocity({12, 0, 2});
  float bounce = 0;
  for (int i = 0; i < 120; ++i) {
    e.Step(kStep);
    // A flat slide has hardly any vertical speed, so a catch on an edge shows up as a peak here.
    bounce = std::max(bounce, std::fabs(sled.velocity().y));
  }
  EXPECT_LT(bounce, 0.3f);
  // Friction alone (0.6 on 0.6) stops it from 12 m/s in about 12 m.
  EXPECT_GT(sled.transform().position().x, -15 + 10);
}
INSTANTIATE_TEST_SUITE_P(Winding, MeshEdges, testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Flipped" : "Upward"; });

// Destroys its own object the moment it hits something.
struct Fragile : Component {
  void OnCollisionEnter(const Collision&) override { engine().Destroy(&gameObject()); }
};

TEST(Collision, DestroyingBodiesWhileTheyTouchIsSafe) {
  Engine e;
  Ground(e);
  Rigidbody& bottom = DynamicBox(e, "bottom", {0, 0.5f, 0});
  Rigidbody& top = DynamicBox(e, "top", {0, 1.5f, 0});
  Rigidbody& support = DynamicBox(e, "support", {4, 0.5f, 0});
  Rigidbody& rider = DynamicBox(e, "rider", {4, 1.5f, 0});
  DynamicBox(e, "fragile", {8, 3, 0}).gameObject().AddComponent<Fragile>();
  e.RunFor(3, kStep);
  EXPECT_EQ(e.FindObject("fragile"), nullptr);
  // The rider must be asleep by now, or its fall below would not prove that it was woken.
  ASSERT_TRUE(rider.IsSleeping());

  GameObject& bottomObject = bottom.gameObject();
  e.Destroy(&bottom);  // only its body: the box stays as a static block
  e.Destroy(&support.gameObject());
  e.RunFor(2, kStep);
  EXPECT_EQ(bottomObject.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
  // The bottom box has lost its body but kept its collider, so the top one stays where it was.
  EXPECT_NEAR(top.transform().position().y, 1.5f, 0.03f);
  // Falls one box height, from 1.5 to 0.5, into the place of its support.
  EXPECT_NEAR(rider.transform().position().y, 0.5f, 0.03f) << "woken when its support went";

  // Both halves of a touching pair go in the same frame. Nothing is compared afterwards; the test
  // passes if the engine steps on without failing.
  e.Destroy(&top.gameObject());
  e.Destroy(&bottomObject);
  e.RunFor(0.5, kStep);
}

}  // namespace
