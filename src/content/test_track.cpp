/*
 * Lays race objects over the loop that the vehicle package builds. The loop's waypoints serve as
 * both the autopilot's route and the map's centre line, and its start pose places the spawn
 * points. The walls, finish line, zones and props sit at fixed coordinates instead, so they do not
 * follow if the loop changes shape.
 */
#include "content/test_track.hpp"

#include <iterator>
#include <string>

#include "content/scene_objects.hpp"
#include "game/race/KZ_CheckOutOfBounds.hpp"
#include "game/race/KZ_NoDriftZone.hpp"
#include "game/race/PositionReset.hpp"
#include "platform/vehicle/testing/test_track.hpp"

namespace content {
namespace {

constexpr float kWallHeight = 2;
constexpr float kWallX = 85, kWallZ = 115;  // m from the centre: well clear of the driven line

// The centres' y of 1 is half of kWallHeight, which stands the walls on the ground at y = 0; a new
// height needs new centres too. North and south run along x, east and west along z.
void AddWalls(engine::Scene& scene) {
  struct Wall {
    const char* name;
    engine::Vec3 centre, size;
  };
  for (const Wall& w : {Wall{"Wall North", {0, 1, kWallZ}, {2 * kWallX, kWallHeight, 1}},
                        Wall{"Wall South", {0, 1, -kWallZ}, {2 * kWallX, kWallHeight, 1}},
                        Wall{"Wall East", {kWallX, 1, 0}, {1, kWallHeight, 2 * kWallZ}},
                        Wall{"Wall West", {-kWallX, 1, 0}, {1, kWallHeight, 2 * kWallZ}}})
    Place(scene, w.name, w.centre).AddComponent<engine::BoxCollider>(w.size);
}

void AddProps(engine::Scene& scene) {
  const engine::Vec3 spots[] = {{-20, 0, 20}, {20, 0, -20}, {0, 0, 30}};
  for (size_t i = 0; i < std::size(spots); ++i)
    AddProp(scene, "Prop " + std::to_string(i), PropKind::Crate, spots[i]);
}

}  // namespace

TrackOutline BuildTestTrack(engine::Scene& scene, const TestTrackOptions& options) {
  const vehicle::testing::TestTrack loop = vehicle::testing::BuildTestTrack(engine::Engine::Current());
  Place(scene, "Autopilot Route", {}).AddComponent<vehicle::AutopilotRoute>().waypoints = loop.waypoints;
  AddWalls(scene);
  auto spawnPoints = AddSpawnPoints(scene, loop.startPosition, loop.startRotation);
  AddFinishLine(scene, {60, 2, 0}, {40, 4, 2}, {}, options.finishReward);

  // Under the whole ground: whatever falls off the track lands in it.
  Volume(scene, "Out Of Bounds", {0, -15, 0}, {600, 10, 600}).AddComponent<KZ_CheckOutOfBounds>();
  // Needs at least one spawn point, and must run before the list is moved into the manager below.
  // The point lies 20 m further along +z than the first spawn.
  engine::GameObject& resetPoint =
      Place(scene, "Reset Point", spawnPoints.front()->transform().position() + engine::Vec3{0, 0, 20});
  Volume(scene, "Reset Volume", {-25, 1, -30}, {10, 2, 10}).AddComponent<PositionReset>().ResetPoints =
      &resetPoint;
  Volume(scene, "No Drift Zone", {0, 2, 90}, {40, 4, 30}).AddComponent<KZ_NoDriftZone>().speedLimit =
      options.noDriftSpeedLimit;
  AddProps(scene);
  AddManager(scene, {options.gameType, options.targetTime, options.isNight}, std::move(spawnPoints));

  TrackOutline outline;
  for (const engine::Vec3& p : loop.waypoints) outline.centreLine.emplace_back(p.x, p.z);
  // The map is flat, so world z becomes its second coordinate. The corners go round in order, from
  // the south-west by the north-west.
  outline.walls = {{{-kWallX, -kWallZ}, {-kWallX, kWallZ}, {kWallX, kWallZ}, {kWallX, -kWallZ}}};
  return outline;
}

}  // namespace content
