#include "content/test_track.hpp"

#include <string>

#include "game/race/EndTriggerV2.hpp"
#include "game/race/KZ_CheckOutOfBounds.hpp"
#include "game/race/KZ_NoDriftZone.hpp"
#include "game/race/KZ_Prop.hpp"
#include "game/race/PositionReset.hpp"
#include "game/race/TriggerManagerV2.hpp"
#include "platform/network/network.hpp"
#include "platform/vehicle/testing/test_track.hpp"

namespace content {
namespace {

constexpr float kSpawnHeight = 0.8f;  // m; the scorer sets each car down on its wheels
constexpr float kWallHeight = 2;
constexpr float kWallX = 85, kWallZ = 115;  // m from the centre: well clear of the driven line

engine::GameObject& Place(engine::Scene& scene, const std::string& name, engine::Vec3 position,
                          engine::Quat rotation = {}) {
  engine::GameObject& object = engine::Engine::Current().CreateObject(name, &scene);
  object.transform().SetPositionAndRotation(position, rotation);
  return object;
}

engine::GameObject& Volume(engine::Scene& scene, const std::string& name, engine::Vec3 centre,
                           engine::Vec3 size) {
  engine::GameObject& volume = Place(scene, name, centre);
  volume.AddComponent<engine::BoxCollider>(size).setIsTrigger(true);
  return volume;
}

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

// A 2 x 2 grid on the start straight; the first point is the loop's own start.
std::vector<engine::Handle<engine::GameObject>> AddSpawnPoints(engine::Scene& scene, engine::Vec3 start,
                                                               engine::Quat facing) {
  const engine::Vec3 offsets[] = {{0, 0, 0}, {4, 0, -6}, {-4, 0, -6}, {0, 0, -12}};
  std::vector<engine::Handle<engine::GameObject>> points;
  for (size_t i = 0; i < std::size(offsets); ++i) {
    engine::Vec3 at = start + offsets[i];
    at.y = kSpawnHeight;
    points.emplace_back(&Place(scene, "Spawn Point " + std::to_string(i), at, facing));
  }
  return points;
}

void AddFinishLine(engine::Scene& scene, int32_t reward) {
  // The trigger sits on the line object, so hiding the line at the finish ends further entries.
  engine::GameObject& line = Volume(scene, "Finish Line", {60, 2, 0}, {40, 4, 2});
  engine::GameObject& message = Place(scene, "Money Text", {});
  message.SetActive(false);
  auto& finish = Place(scene, "Finish", {}).AddComponent<TriggerManagerV2>();
  finish.FinnishLineCube = &line;
  finish.MoneyText = &message;
  finish.RewardAmount = reward;
  line.AddComponent<EndTriggerV2>().triggermanagerV2 = &finish;
}

void AddProps(engine::Scene& scene) {
  const engine::Vec3 spots[] = {{-20, 0.25f, 20}, {20, 0.25f, -20}, {0, 0.25f, 30}};
  for (size_t i = 0; i < std::size(spots); ++i) {
    engine::GameObject& prop = Place(scene, "Prop " + std::to_string(i), spots[i]);
    prop.AddComponent<engine::BoxCollider>(engine::Vec3{0.5f, 0.5f, 0.5f});
    prop.AddComponent<engine::Rigidbody>().setMass(5);
    prop.AddComponent<KZ_Prop>();
  }
}

void AddManager(engine::Scene& scene, const TestTrackOptions& options,
                std::vector<engine::Handle<engine::GameObject>> spawnPoints) {
  engine::GameObject& holder = Place(scene, "Gameplay Manager", {});
  holder.AddComponent<network::NetworkView>().SetSceneViewId(kTestTrackManagerViewId);
  auto& manager = holder.AddComponent<KZ_GameplayManager>();
  manager.spawnPoints = std::move(spawnPoints);
  manager.gameType = options.gameType;
  manager.targetTime = options.targetTime;
  manager.isNight = options.isNight;
}

}  // namespace

void BuildTestTrack(engine::Scene& scene, const TestTrackOptions& options) {
  const vehicle::testing::TestTrack loop = vehicle::testing::BuildTestTrack(engine::Engine::Current());
  Place(scene, "Autopilot Route", {}).AddComponent<TestTrackRoute>().waypoints = loop.waypoints;
  AddWalls(scene);
  auto spawnPoints = AddSpawnPoints(scene, loop.startPosition, loop.startRotation);
  AddFinishLine(scene, options.finishReward);

  // Under the whole ground: whatever falls off the track lands in it.
  Volume(scene, "Out Of Bounds", {0, -15, 0}, {600, 10, 600}).AddComponent<KZ_CheckOutOfBounds>();
  engine::GameObject& resetPoint =
      Place(scene, "Reset Point", spawnPoints.front()->transform().position() + engine::Vec3{0, 0, 20});
  Volume(scene, "Reset Volume", {-25, 1, -30}, {10, 2, 10}).AddComponent<PositionReset>().ResetPoints =
      &resetPoint;
  Volume(scene, "No Drift Zone", {0, 2, 90}, {40, 4, 30}).AddComponent<KZ_NoDriftZone>().speedLimit =
      options.noDriftSpeedLimit;
  AddProps(scene);
  AddManager(scene, options, std::move(spawnPoints));
}

vehicle::Autopilot* DriveWithAutopilot(vehicle::VehicleController& car, bool provokeDrifts) {
  const auto* route = car.engine().FindFirst<TestTrackRoute>();
  if (!route) {
    engine::Log().Error("DriveWithAutopilot: no test track is loaded; '" + car.objectName() + "' stays put");
    return nullptr;
  }
  auto& pilot = car.gameObject().AddComponent<vehicle::Autopilot>();
  pilot.waypoints = route->waypoints;
  pilot.provokeDrifts = provokeDrifts;
  return &pilot;
}

}  // namespace content
