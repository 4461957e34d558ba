// The tracks' layouts as data: every loop builds, closes and keeps its walls apart, and every
// feature sits where it can work (the grid and the zones on straights, props and the gravel trap off
// the road and clear of each other). A bad loop is refused with a message naming the corner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/tracks/centre_line.hpp"
#include "content/tracks/track_catalogue.hpp"
#include "content/tracks/track_surface.hpp"

namespace content {
namespace {

constexpr float kSpacing = 3;

class TrackLayouts : public ::testing::TestWithParam<TrackEntry> {
 protected:
  const TrackLayout& layout() const { return GetParam().layout; }
  CentreLine Line() const {
    std::string error;
    CentreLine line = CentreLine::FromCorners(layout().corners, kSpacing, error);
    EXPECT_FALSE(line.empty()) << error;
    return line;
  }
  // True when the whole stretch from `from` to `to` along the loop is straight.
  static bool Straight(const CentreLine& line, float from, float to) {
    for (float s = from; s <= to; s += 1)
      if (line.At(s).curvature != 0) return false;
    return true;
  }
};

TEST_P(TrackLayouts, LoopClosesSmoothlyAndItsWallsNeverMeet) {
  const CentreLine line = Line();
  const auto& points = line.points();
  ASSERT_GT(points.size(), 100u);
  EXPECT_NEAR(Distance(points.back().position, points.front().position), kSpacing, 1);
  for (size_t i = 0; i < points.size(); ++i) {
    const auto& next = points[(i + 1) % points.size()];
    EXPECT_LT(Distance(points[i].position, next.position), kSpacing * 1.5f) << "gap after point " << i;
    EXPECT_GT(Dot(points[i].forward, next.forward), 0.9f) << "kink after point " << i;
  }
  // A wall's offset must fit inside every corner, and parts of the loop far apart along it must
  // stand further apart than both their walls.
  const float wall = WallOffset(layout());
  for (const TrackCorner& c : layout().corners) EXPECT_GT(c.radius, wall + 2) << c.x << ", " << c.z;
  float closest = 1e9f;
  for (size_t i = 0; i < points.size(); ++i)
    for (size_t j = i + 1; j < points.size(); ++j) {
      const float gap = std::abs(points[i].along - points[j].along);
      if (std::min(gap, line.length() - gap) < 4 * wall) continue;
      closest = std::min(closest, Distance(points[i].position, points[j].position));
    }
  EXPECT_GT(closest, 2 * wall + 4);
}

TEST_P(TrackLayouts, FeaturesSitWhereTheyWork) {
  const CentreLine line = Line();
  const TrackLayout& t = layout();
  // The grid's back row stands 12 m behind spawn point 0; the finish line is behind the grid.
  EXPECT_TRUE(Straight(line, t.gridAlong - 14, t.gridAlong + 2));
  EXPECT_LT(t.finishAlong + 2, t.gridAlong - 14);
  EXPECT_TRUE(Straight(line, t.noDriftFrom, t.noDriftTo));
  EXPECT_GT(t.noDriftTo - t.noDriftFrom, 20);
  const float trapNear = t.width / 2 + 2;
  for (const PropRow& row : t.props) {
    EXPECT_GT(std::abs(row.side), t.width / 2 + 1) << "a prop row at " << row.along << " m is on the road";
    EXPECT_LT(std::abs(row.side), WallOffset(t) - 0.5f)
        << "a prop row at " << row.along << " m is in the wall";
    const float end = row.along + row.spacing * static_cast<float>(row.count - 1);
    const bool trapSide = (row.side > 0) == (t.resetSide > 0) && std::abs(row.side) > trapNear;
    EXPECT_FALSE(trapSide && end >= t.resetAlong - 2 && row.along <= t.resetAlong + 32)
        << "a prop row at " << row.along << " m is in the gravel trap";
  }
}

TEST_P(TrackLayouts, SceneryStandsBeyondTheWalls) {
  const CentreLine line = Line();
  const float clearance = WallOffset(layout()) + 1;
  for (const SceneryBlock& block : layout().scenery)
    for (const CentreLinePoint& p : line.points()) {
      // From the line to the block's footprint.
      const float dx = std::max(std::abs(p.position.x - block.x) - block.size.x / 2, 0.0f);
      const float dz = std::max(std::abs(p.position.z - block.z) - block.size.z / 2, 0.0f);
      ASSERT_GT(std::hypot(dx, dz), clearance)
          << "the block at " << block.x << ", " << block.z << " is " << std::hypot(dx, dz)
          << " m from the line at " << p.along << " m";
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, TrackLayouts, ::testing::ValuesIn(Tracks()),
                         [](const auto& row) { return row.param.layout.name; });

struct BadLoop {
  const char* name;
  std::vector<TrackCorner> corners;
  const char* named;  // what the error must say
};

TEST(CentreLine, RefusesLoopsThatCannotBeRoundedNamingTheCorner) {
  const BadLoop cases[] = {
      {"too few corners", {{0, 0, 10}, {100, 0, 10}}, "at least 3 corners"},
      {"arcs overlap", {{0, 0, 40}, {0, 50, 40}, {50, 50, 40}, {50, 0, 40}}, "corners 0 and 1"},
      {"repeated point", {{0, 0, 10}, {0, 0, 10}, {100, 0, 10}, {50, 80, 10}}, "corner 0"},
      {"no radius", {{0, 0, 10}, {0, 100, 0}, {100, 100, 10}}, "corner 1"},
  };
  for (const BadLoop& c : cases) {
    std::string error;
    EXPECT_TRUE(CentreLine::FromCorners(c.corners, kSpacing, error).empty()) << c.name;
    EXPECT_NE(error.find(c.named), std::string::npos) << c.name << ": " << error;
  }
}

TEST(CentreLine, RoundsEachCornerWithItsRadiusTurningTheWayTheLoopGoes) {
  // A square driven clockwise from above: every corner turns right.
  std::string error;
  const CentreLine line =
      CentreLine::FromCorners({{0, 0, 20}, {0, 100, 20}, {100, 100, 20}, {100, 0, 20}}, 1, error);
  ASSERT_FALSE(line.empty()) << error;
  EXPECT_NEAR(line.length(), 4 * (100 - 40) + 2 * engine::kPi * 20, 1);
  const CentreLinePoint start = line.At(0);
  EXPECT_NEAR(start.position.z, 20, 0.5f);  // where corner 0's arc ends
  EXPECT_NEAR(start.forward.z, 1, 1e-3f);
  EXPECT_NEAR(line.At(60 + 5).curvature, 1.0f / 20, 1e-4f);
  EXPECT_NEAR(line.Beside(10, 5).x, 5, 1e-3f);  // right of +z is +x
}

}  // namespace
}  // namespace content
