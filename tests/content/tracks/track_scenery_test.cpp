// The scenery beside each track: what stands there, kind by kind, and that none of it comes near the
// road, into the scenery blocks, onto another copy or off the ground, on any track.
#include "content/tracks/track_scenery.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "content/content.hpp"
#include "content/tracks/track_catalogue.hpp"
#include "platform/vehicle/vehicle.hpp"
#include "content/tracks/track_surface.hpp"

namespace content {
namespace {

constexpr float kPointSpacing = 3;  // m, as the track builder samples the centre line

// The least number of each kind a track shows: its sense of place.
struct SceneryCase {
  const char* track;
  std::map<SceneryKind, int> atLeast;
  std::vector<SceneryKind> none;
};
const SceneryCase kCases[] = {
    {"Harbour",
     {{SceneryKind::Crane, 4}, {SceneryKind::Container, 30}, {SceneryKind::LampPost, 30}, {SceneryKind::Fence, 150},
      {SceneryKind::Tree, 30}, {SceneryKind::Stand, 1}},
     {SceneryKind::Building}},
    {"Canyon",
     {{SceneryKind::Fence, 50}, {SceneryKind::Tree, 5}, {SceneryKind::LampPost, 5}},
     {SceneryKind::Crane, SceneryKind::Container, SceneryKind::Building}},
    {"Midnight",
     {{SceneryKind::Building, 15}, {SceneryKind::Fence, 150}, {SceneryKind::Tree, 40}, {SceneryKind::Stand, 1}},
     {SceneryKind::Crane, SceneryKind::Container}},
};

const TrackLayout& LayoutOf(const std::string& name) {
  for (const TrackEntry& entry : Tracks())
    if (entry.layout.name == name) return entry.layout;
  ADD_FAILURE() << "no track " << name;
  return Tracks().front().layout;
}

// The least ground distance from `p` to the centre line, sampled every 10 cm.
float DistanceToRoad(const CentreLine& line, engine::Vec3 p) {
  float best = 1e9f;
  for (float along = 0; along < line.length(); along += 0.1f) {
    const engine::Vec3 q = line.At(along).position;
    best = std::min(best, std::hypot(p.x - q.x, p.z - q.z));
  }
  return best;
}

TEST(TrackScenery, EachTrackShowsItsKindsClearOfTheRoadTheBlocksAndEachOther) {
  for (const SceneryCase& c : kCases) {
    SCOPED_TRACE(c.track);
    const TrackLayout& layout = LayoutOf(c.track);
    std::string error;
    const CentreLine line = CentreLine::FromCorners(layout.corners, kPointSpacing, error);
    ASSERT_FALSE(line.empty()) << error;
    const std::vector<PlacedScenery> placed = PlaceScenery(layout, line);

    std::map<SceneryKind, int> counts;
    for (const PlacedScenery& p : placed) ++counts[p.kind];
    for (const auto& [kind, least] : c.atLeast) EXPECT_GE(counts[kind], least) << SceneryKindName(kind);
    for (const SceneryKind kind : c.none) EXPECT_EQ(counts[kind], 0) << SceneryKindName(kind);

    const GroundExtent ground = GroundExtentOf(layout, line);
    const float walls = WallOffset(layout) + kWallThickness + kSceneryClearance;
    for (size_t i = 0; i < placed.size(); ++i) {
      const PlacedScenery& p = placed[i];
      const engine::Vec3 at = p.instance.position;
      const float radius = FootprintRadius(p.kind) * std::max(p.instance.scale.x, p.instance.scale.z);
      const std::string what = std::string(SceneryKindName(p.kind)) + " " + std::to_string(i);
      // Sampling finds no point nearer than the line's true nearest, so allow its 5 cm of error.
      EXPECT_GE(DistanceToRoad(line, at) + 0.05f, walls + radius) << what << " within the walls' clearance";
      for (const SceneryBlock& block : layout.scenery)
        EXPECT_FALSE(std::abs(at.x - block.x) < block.size.x / 2 + radius &&
                     std::abs(at.z - block.z) < block.size.z / 2 + radius)
            << what << " in the block at " << block.x << ", " << block.z;
      EXPECT_TRUE(at.x - radius >= ground.min.x && at.x + radius <= ground.max.x && at.z - radius >= ground.min.z &&
                  at.z + radius <= ground.max.z)
          << what << " off the ground";
      for (size_t j = 0; j < i; ++j) {
        const PlacedScenery& q = placed[j];
        const bool stacked = q.instance.position.x == at.x && q.instance.position.z == at.z;
        if (stacked) continue;  // a container on another
        const float other = FootprintRadius(q.kind) * std::max(q.instance.scale.x, q.instance.scale.z);
        EXPECT_GE(std::hypot(at.x - q.instance.position.x, at.z - q.instance.position.z), radius + other)
            << what << " overlaps " << SceneryKindName(q.kind) << " " << j;
      }
    }
  }
}

TEST(TrackScenery, TheSameLayoutGivesTheSameCopiesFacingTheRoad) {
  const TrackLayout& layout = LayoutOf("Harbour");
  std::string error;
  const CentreLine line = CentreLine::FromCorners(layout.corners, kPointSpacing, error);
  const std::vector<PlacedScenery> first = PlaceScenery(layout, line), again = PlaceScenery(layout, line);
  ASSERT_EQ(first.size(), again.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].instance.position, again[i].instance.position);
    EXPECT_EQ(first[i].instance.tint, again[i].instance.tint);
  }
  // A copy's front (local +z) points back towards the nearest stretch of road.
  for (const PlacedScenery& p : first) {
    const float yaw = p.instance.yawDegrees * engine::kDegToRad;
    const engine::Vec3 front{std::sin(yaw), 0, std::cos(yaw)}, at = p.instance.position;
    const float nearer = DistanceToRoad(line, at + front * 2), farther = DistanceToRoad(line, at - front * 2);
    EXPECT_LT(nearer, farther) << SceneryKindName(p.kind) << " at " << at.x << ", " << at.z;
  }
}

TEST(TrackScenery, AHeadlessRaceMakesNone) {
  engine::Engine e;
  Register(e);
  vehicle::PreferenceHelper::SetBool(e.preferences(), "Multiplayer", false);
  e.LoadScene(kHarbourSceneIndex);
  e.RunFrames(2, 1.0f / 60);
  EXPECT_TRUE(e.FindAll<engine::MeshInstances>().empty()) << "the null device draws no scenery";
  EXPECT_NE(e.FindObject("Track Ground"), nullptr) << "the track itself is built";
}

}  // namespace
}  // namespace content
