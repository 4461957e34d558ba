/*
 * Checks the ray and sphere queries of the physics world against small scenes whose distances can
 * be worked out by hand. One group of tests shares a fixture that lays its colliders along a
 * single line and reads a hit back as the name of the object met. The region tests first gather
 * colliders into a RayRegion and then cast through it, expecting what a cast straight through the
 * world gives as long as the hit lies within the gathered box. The others build their own engine
 * for mesh hits, a refused mesh and queries that cannot find anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/physics/physics_scene.hpp"

using namespace engine;
using namespace physics_test;

namespace {

// Along +x from x = -5: a trigger zone (faces at x = ±1), a wall on layer 8 (face at 4.5) and a box
// on the Ignore Raycast layer (face at 7.5), all centred at y = 0.5 above a ground.
class RayScene : public testing::Test {
 protected:
  RayScene() {
    Ground(e);
    StaticBox(e, "zone", {0, 0.5f, 0}, {2, 2, 2}).GetComponent<BoxCollider>()->setIsTrigger(true);
    StaticBox(e, "wall", {5, 0.5f, 0}, {1, 3, 3}).setLayer(8);
    StaticBox(e, "hidden", {8, 0.5f, 0}, {1, 3, 3}).setLayer(kIgnoreRaycastLayer);
  }
  static std::string NameOf(const std::optional<RaycastHit>& hit) {
    return hit ? hit->collider->gameObject().name() : "";
  }
  Engine e;
  // Refers into e, so e has to be declared before it: members are initialised in the order of
  // their declaration.
  PhysicsWorld& world = e.Get<PhysicsWorld>();
  const Vec3 origin{-5, 0.5f, 0};
  const Vec3 east{1, 0, 0};
};

TEST_F(RayScene, MasksAndTriggerChoicesPickTheCollider) {
  struct Case {
    LayerMask mask;
    QueryTriggers triggers;
    std::string expected;
    // Counted from the origin at x = -5: the zone's face is at -1 + 5 = 4, the wall's at 4.5 + 5 =
    // 9.5 and the hidden box's at 7.5 + 5 = 12.5. Not looked at when the cast misses.
    float distance;
  };
  const LayerMask notWall = ~LayerBit(8);
  const Case cases[] = {
      {kDefaultRaycastLayers, QueryTriggers::UseGlobal, "zone", 4},
      {kDefaultRaycastLayers, QueryTriggers::Ignore, "wall", 9.5f},
      {kAllLayers & notWall, QueryTriggers::Ignore, "hidden", 12.5f},
      {kDefaultRaycastLayers & notWall, QueryTriggers::Ignore, "", 0},
      {LayerBit(0), QueryTriggers::Collide, "zone", 4},
  };
  // Reused by every case, so a gather that kept colliders from the case before would give a wrong
  // name.
  RayRegion region;
  for (const Case& c : cases) {
    // The direction is three units long but distances are in world units: a cast that did not
    // normalise it would report 4 / 3 for the zone.
    const auto hit = world.Raycast(origin, east * 3, kInfiniteDistance, c.mask, c.triggers);
    EXPECT_EQ(NameOf(hit), c.expected) << c.expected;
    if (hit) {
      EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.expected;
      EXPECT_NEAR(hit->point.x, origin.x + c.distance, 1e-3f);
      EXPECT_NEAR(hit->normal.x, -1, 1e-4f);
    }
    // The same ray through a region gathered around it gives the same answer, to the last bit.
    world.GatherRayRegion(origin, origin + east * 20, region, c.mask, c.triggers);
    // The trigger choice was settled when the region was gathered, so only the mask is passed.
    const auto inRegion = world.Raycast(region, origin, east, 20, c.mask);
    // Bit-for-bit equality needs the same unit direction and length as the region's cast; the
    // first hit used a scaled direction and unlimited reach.
    const auto sameLength = world.Raycast(origin, east, 20, c.mask, c.triggers);
    EXPECT_EQ(NameOf(inRegion), c.expected) << "in a region: " << c.expected;
    if (sameLength && inRegion) {
      EXPECT_EQ(inRegion->distance, sameLength->distance) << c.expected;
    }
  }
  world.setQueriesHitTriggers(false);
  EXPECT_EQ(NameOf(world.Raycast(origin, east)), "wall");
  EXPECT_EQ(NameOf(world.Raycast(origin, east, 9)), "") << "the wall is beyond reach";
}

TEST_F(RayScene, RaycastAllListsEveryColliderNearestFirst) {
  // The hidden box is not listed because the default mask leaves out its layer.
  const auto hits = world.RaycastAll(origin, east);
  std::vector<std::string> names;
  for (const RaycastHit& h : hits) names.push_back(h.collider->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"zone", "wall"}));
}

TEST_F(RayScene, SphereCastStopsWhereTheSphereFirstTouches) {
  const auto hit =
      world.SphereCast(origin, 0.25f, east, kInfiniteDistance, kDefaultRaycastLayers, QueryTriggers::Ignore);
  ASSERT_EQ(NameOf(hit), "wall");
  // The distance is how far the centre travels, 9.5 - 0.25 = 9.25, while the point lies on the
  // wall itself.
  EXPECT_NEAR(hit->distance, 9.25f, 1e-3f);
  EXPECT_NEAR(hit->point.x, 4.5f, 1e-3f);
  EXPECT_FALSE(world.SphereCast(origin, 0.25f, {0, 1, 0}, 10));
}

TEST_F(RayScene, AHitOnAPartNamesThePartAndItsRigidbody) {
  GameObject& car = e.CreateObject("car");
  car.transform().setPosition({0, 5, 10});
  Rigidbody& rb = car.AddComponent<Rigidbody>();
  car.AddComponent<BoxCollider>();
  GameObject& roof = e.CreateObject("roof");
  roof.transform().SetParent(&car.transform(), false);
  roof.transform().setLocalPosition({0, 2, 0});
  roof.AddComponent<BoxCollider>();
  const auto hit = world.Raycast({0, 20, 10}, {0, -1, 0});
  ASSERT_EQ(NameOf(hit), "roof");
  EXPECT_EQ(hit->rigidbody, &rb);
  // The roof's centre is at 5 + 2 = 7 and its top half a unit higher; the car's own box would give
  // 5.5.
  EXPECT_NEAR(hit->point.y, 7.5f, 1e-3f);
}

TEST(Raycast, AMeshReportsTheTriangleHit) {
  Engine e;
  MeshGround(e, 4);
  const auto hit = e.Get<PhysicsWorld>().Raycast({-17, 3, -17}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 3, 1e-4f);
  EXPECT_NEAR(hit->normal.y, 1, 1e-4f) << "facing the ray";
  EXPECT_GE(hit->triangleIndex, 0);
  EXPECT_LT(hit->triangleIndex, 2);  // the first cell's two triangles
}

// What a region holds is what its box met: a ray reaching past the box finds nothing out there, and
// the region's cast also takes the caller's mask.
TEST_F(RayScene, ARegionsCastMeetsOnlyWhatItGathered) {
  RayRegion region;
  // The box ends at x = 2, short of the wall's face at 4.5.
  world.GatherRayRegion({-5, 0, -1}, {2, 1, 1}, region, kDefaultRaycastLayers, QueryTriggers::Ignore);
  EXPECT_EQ(NameOf(world.Raycast(region, origin, east, 20)), "") << "the wall lies beyond the box";
  EXPECT_EQ(NameOf(world.Raycast(region, origin, {0, -1, 0}, 2)), "ground");
  EXPECT_EQ(NameOf(world.Raycast(region, origin, {0, -1, 0}, 2, LayerBit(8))), "");
  world.GatherRayRegion({-5, 0, -1}, {9, 1, 1}, region, kDefaultRaycastLayers, QueryTriggers::Ignore);
  EXPECT_EQ(NameOf(world.Raycast(region, origin, east, 20)), "wall");
}

TEST(Raycast, AMeshHitThroughARegionIsTheWorldsHit) {
  Engine e;
  MeshGround(e, 4);
  PhysicsWorld& world = e.Get<PhysicsWorld>();
  RayRegion region;
  for (const Vec3 from : {Vec3{-17, 3, -17}, Vec3{2.5f, 0.7f, 9.1f}, Vec3{13, 1, -4}}) {
    // A box without width: just the segment the ray will run along, which must still gather the
    // mesh.
    world.GatherRayRegion(from - Vec3{0, 4, 0}, from, region);
    const auto direct = world.Raycast(from, {0, -1, 0}, 4), viaRegion = world.Raycast(region, from, {0, -1, 0}, 4);
    ASSERT_TRUE(direct) << from.x;
    ASSERT_TRUE(viaRegion) << from.x;
    EXPECT_EQ(viaRegion->distance, direct->distance);
    EXPECT_EQ(viaRegion->triangleIndex, direct->triangleIndex);
    EXPECT_EQ(viaRegion->collider, direct->collider);
  }
}

TEST(Raycast, ABrokenMeshIsRefusedWithAnErrorNamingItsObject) {
  Engine e;
  LogCapture capture;
  GameObject& go = e.CreateObject("track");
  go.AddComponent<MeshCollider>(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
                                std::vector<uint32_t>{0, 1, 7});
  EXPECT_TRUE(capture.Contains("MeshCollider on track"));
  // The ray passes inside the triangle the three vertices span (0.2 + 0.2 < 1), so a miss shows
  // that no collider came of the mesh.
  EXPECT_FALSE(e.Get<PhysicsWorld>().Raycast({0.2f, 1, 0.2f}, {0, -1, 0}));
  e.Step(kStep);  // and the world carries on
}

TEST(Raycast, QueriesWithoutADirectionOrReachFindNothing) {
  Engine e;
  Ground(e);
  PhysicsWorld& world = e.Get<PhysicsWorld>();
  EXPECT_FALSE(world.Raycast({0, 1, 0}, {}));
  EXPECT_FALSE(world.Raycast({0, 1, 0}, {0, -1, 0}, 0));
  EXPECT_FALSE(world.Raycast({0, 1, 0}, {0, -1, 0}, -5));
  EXPECT_FALSE(world.SphereCast({0, 1, 0}, 0, {0, -1, 0}));
}

}  // namespace
