// Where a walker gets out of a car: on free ground beside it, never inside a wall, under a roof, on
// top of something or over a drop; nowhere at all when the car is boxed in.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/enterexit/enter_exit_fixture.hpp"

namespace enterexit_test {
namespace {

struct Surroundings {
  const char* name;
  // Boxes round the car (centre, size); a hole is ground cut away (see below).
  std::vector<std::pair<engine::Vec3, engine::Vec3>> boxes;
  bool holeOnTheLeft = false;
  // The side the walker lands on, in the car's frame: -1 left, 1 right, 0 behind or ahead; none
  // when it cannot get out.
  std::optional<int> side;
  float along = 0;  // with side 0: -1 behind, 1 ahead
};

class ExitSpot : public EnterExitFixture, public ::testing::WithParamInterface<Surroundings> {};

TEST_P(ExitSpot, IsFreeGroundBesideTheCarOrNone) {
  const Surroundings& s = GetParam();
  for (size_t i = 0; i < s.boxes.size(); ++i) Box("Box " + std::to_string(i), s.boxes[i].first, s.boxes[i].second);
  if (s.holeOnTheLeft) {
    // The ground is a slab with a pit to the car's left: rebuilt from three slabs round it.
    e.FindObject("Ground")->SetActive(false);
    Box("Right Of The Pit", {49, -0.5f, 0}, {100, 1, 200});
    Box("Behind The Pit", {-50, -0.5f, -52}, {100, 1, 96});
    Box("Ahead Of The Pit", {-50, -0.5f, 52}, {100, 1, 96});
    Box("Pit Floor", {-50, -4.5f, 0}, {100, 1, 200});
    Box("Under The Car", {-0.5f, -0.5f, 0}, {1.1f, 1, 8});
  }
  e.RunFrames(1, kFrame);
  const auto spot = enterexit::FindExitSpot(e.Get<engine::PhysicsWorld>(), carObject.transform(), enterable->halfSize,
                                            walker->shape());
  if (!s.side) {
    EXPECT_FALSE(spot) << "got out at " << spot->x << ", " << spot->y << ", " << spot->z;
    return;
  }
  ASSERT_TRUE(spot);
  EXPECT_NEAR(spot->y, 0, 0.05f) << "on the ground";
  const float halfWidth = enterable->halfSize.x, halfLength = enterable->halfSize.z;
  if (*s.side != 0) {
    EXPECT_EQ(spot->x > 0 ? 1 : -1, *s.side);
    EXPECT_GT(std::abs(spot->x), halfWidth + 0.4f) << "clear of the body";
  } else {
    EXPECT_EQ(spot->z > 0 ? 1.0f : -1.0f, s.along);
    EXPECT_GT(std::abs(spot->z), halfLength + 0.4f);
  }
}

const engine::Vec3 kWallSize{1, 4, 12};
INSTANTIATE_TEST_SUITE_P(
    Surroundings, ExitSpot,
    ::testing::Values(
        Surroundings{"OpenGround", {}, false, -1},
        Surroundings{"WallOnTheLeft", {{{-1.6f, 2, 0}, kWallSize}}, false, 1},
        Surroundings{"WallsOnBothSides", {{{-1.6f, 2, 0}, kWallSize}, {{1.6f, 2, 0}, kWallSize}}, false, 0, -1},
        Surroundings{"BoxedIn",
                     {{{-1.6f, 2, 0}, kWallSize}, {{1.6f, 2, 0}, kWallSize}, {{0, 2, -2.9f}, {4, 4, 1}}, {{0, 2, 2.9f}, {4, 4, 1}}},
                     false, std::nullopt},
        // A low roof over the left door: no room to stand up under it.
        Surroundings{"LowRoofOnTheLeft", {{{-3, 1.5f, 0}, {3, 0.2f, 12}}}, false, 1},
        // The car parked hard against a building: the spot would be inside it.
        Surroundings{"InsideABuildingOnTheLeft", {{{-6, 10, 0}, {10, 20, 30}}}, false, 1},
        // A box on the left the walker would stand on top of.
        Surroundings{"CrateOnTheLeft", {{{-2.5f, 1, 0.5f}, {2, 2, 3}}}, false, 1},
        Surroundings{"PitOnTheLeft", {}, true, 1}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace enterexit_test
