// The game's tracks as a player gets them from the build list: each scene holds what a race needs,
// and an autopilot race on each, offline in the Coupe, scores drifts, stays on the track and reaches
// the finish line without getting stuck.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "content/tracks/track_catalogue.hpp"
#include "content/tracks/track_route.hpp"
#include "game/race/EndTriggerV2.hpp"
#include "game/race/KZ_CheckOutOfBounds.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "game/race/KZ_NoDriftZone.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "game/race/KZ_Prop.hpp"
#include "game/race/PositionReset.hpp"
#include "game/race/trigger_probe.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace content {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct TrackCase {
  int buildIndex;
  const char* name;
  GameType gameType;
  bool isNight;
};

const TrackCase kTracks[] = {
    {kHarbourSceneIndex, "Harbour", GameType::CountDown, false},
    {kCanyonSceneIndex, "Canyon", GameType::FreeRide, false},
    {kMidnightSceneIndex, "Midnight", GameType::CountDown, true},
};

class Tracks : public ::testing::TestWithParam<TrackCase> {
 protected:
  // Preferences are set before any scene loads, because the race reads its mode and car while it
  // starts. GoogleTest builds a new fixture for each test, so no test sees another's engine.
  Tracks() {
    Register(e);
    vehicle::PreferenceHelper::SetBool(e.preferences(), "Multiplayer", false);
    e.preferences().SetInt("SelectedPlayerCarIndex", 0);  // "Player Cars/Coupe"
  }
  // Loads the track of the current case and runs one frame. The race may not have started yet, so
  // tests that drive wait for raceStarted themselves.
  KZ_GameplayManager& Load() {
    e.LoadScene(GetParam().buildIndex);
    e.Step(kFrame);
    KZ_GameplayManager* manager = KZ_GameplayManager::Instance();
    EXPECT_NE(manager, nullptr);
    return *manager;
  }
  engine::GameObject& Find(const std::string& name) {
    engine::GameObject* found = e.FindObject(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // The volume's trigger box and its component.
  template <class T>
  void ExpectVolume(const std::string& name) {
    engine::GameObject& volume = Find(name);
    auto* box = volume.GetComponent<engine::BoxCollider>();
    // A failed ASSERT leaves only this helper; the calling test goes on to check its other
    // volumes.
    ASSERT_NE(box, nullptr) << name;
    EXPECT_TRUE(box->isTrigger()) << name;
    EXPECT_NE(volume.GetComponent<T>(), nullptr) << name;
  }

  engine::Engine e;
};

TEST_P(Tracks, SceneHoldsEverythingARaceNeeds) {
  const TrackCase& track = GetParam();
  KZ_GameplayManager& manager = Load();
  EXPECT_EQ(e.activeScene().name(), track.name);
  EXPECT_EQ(e.activeScene().path(), std::string("Scenes/") + track.name + ".scene");
  EXPECT_EQ(manager.gameType, track.gameType);
  EXPECT_EQ(manager.isNight, track.isNight);

  // Eight places (the player and seven rivals), each clear of the finish line a car's length and more.
  ASSERT_EQ(manager.spawnPoints.size(), 8u);
  const engine::Vec3 finish = Find("Finish Line").transform().position();
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(manager.spawnPoints[i].get(), &Find("Spawn Point " + std::to_string(i)));
    EXPECT_GT(Distance(manager.spawnPoints[i]->transform().position(), finish), 6) << "spawn point " << i;
  }
  ExpectVolume<EndTriggerV2>("Finish Line");
  ExpectVolume<KZ_CheckOutOfBounds>("Out Of Bounds");
  ExpectVolume<PositionReset>("Reset Volume");
  ExpectVolume<KZ_NoDriftZone>("No Drift Zone");
  EXPECT_EQ(Find("Reset Volume").GetComponent<PositionReset>()->ResetPoints.get(), &Find("Reset Point"));
  EXPECT_LT(Find("Out Of Bounds").transform().position().y, -5);
  for (const char* name : {"Wall Left", "Wall Right", "Track Ground"}) {
    EXPECT_NE(Find(name).GetComponent<engine::MeshCollider>(), nullptr) << name;
    EXPECT_NE(Find(name).GetComponent<engine::MeshRenderer>(), nullptr) << name;
  }
  const auto props = e.FindAll<KZ_Prop>();
  EXPECT_GE(props.size(), 10u);
  for (const KZ_Prop* prop : props) {
    EXPECT_NE(prop->GetComponent<engine::Rigidbody>(), nullptr) << prop->objectName();
    EXPECT_NE(prop->GetComponent<engine::MeshRenderer>(), nullptr) << prop->objectName();
  }
  ASSERT_NE(e.FindFirst<vehicle::AutopilotRoute>(), nullptr);
  EXPECT_GT(e.FindFirst<vehicle::AutopilotRoute>()->waypoints.size(), 200u);
  EXPECT_NE(e.FindObject("Main Camera"), nullptr);
  EXPECT_NE(e.FindObject("Race HUD"), nullptr);

  // At night the street lights shine and the moon is faint; by day the sun lights the track.
  const auto& settings = e.Get<engine::RenderSystem>().settings();
  ASSERT_NE(settings.sun.get(), nullptr);
  EXPECT_EQ(settings.sun->intensity() < 0.5f, track.isNight);
  size_t lamps = 0;
  for (const engine::Light* light : e.FindAll<engine::Light>())
    if (light->type() != engine::LightType::Directional && light->isActiveAndEnabled()) ++lamps;
  EXPECT_EQ(lamps > 10, track.isNight) << lamps << " lamps";
}

TEST_P(Tracks, AutopilotRaceScoresStaysOnTheTrackAndReachesTheFinish) {
  const TrackCase& track = GetParam();
  const AutopilotOnSpawn drive;  // the race's one car, spawned as it loads
  KZ_GameplayManager& manager = Load();
  for (int frame = 0; frame < 10 && !manager.raceStarted; ++frame) e.Step(kFrame);
  ASSERT_TRUE(manager.raceStarted);
  vehicle::VehicleController& car = *manager.currentPlayerCar();
  ASSERT_NE(car.GetComponent<vehicle::Autopilot>(), nullptr);
  auto& probe = car.gameObject().AddComponent<race_test::TriggerProbe>();

  // Slow for a moment at the start and in the hairpins, never stopped for long.
  const double start = e.time().time();
  double slowSince = -1, longestSlow = 0;
  while (manager.raceStarted && e.time().time() - start < 90) {
    e.Step(kFrame);
    const double now = e.time().time() - start;
    if (now < 5) continue;
    if (car.speed() < 15) {
      if (slowSince < 0) slowSince = now;
      longestSlow = std::max(longestSlow, now - slowSince);
    } else {
      slowSince = -1;
    }
  }
  EXPECT_FALSE(manager.raceStarted) << "no finish within 90 s";
  EXPECT_EQ(e.FindObject("Finish Line"), nullptr) << "the race did not end at the finish line";
  EXPECT_FALSE(car.stabilityAidBroken()) << "the car hit the walls hard";
  EXPECT_LT(longestSlow, 2) << "the car was stuck";
  // The drift feel: how much of the lap it slides and what that scores stay where the cars'
  // tuning and the autopilot's clean line put them (Harbour, Canyon and Midnight score 840 to 2150
  // and slide 134 to 233 m).
  const KZ_PlayerManager& scorer = *car.GetComponent<KZ_PlayerManager>();
  EXPECT_GT(scorer.SubTotalPoints(), 600);
  EXPECT_LT(scorer.SubTotalPoints(), 4000);
  EXPECT_GT(scorer.totalDriftDistance, 100);
  EXPECT_LT(scorer.totalDriftDistance, 400);
  EXPECT_EQ(std::count(probe.entered.begin(), probe.entered.end(), "Out Of Bounds"), 0);
  EXPECT_EQ(manager.currentTimer < 0, track.gameType == GameType::FreeRide);
}

TEST_P(Tracks, ZonesCatchTheCarWhereTheyStand) {
  KZ_GameplayManager& manager = Load();
  for (int frame = 0; frame < 10 && !manager.raceStarted; ++frame) e.Step(kFrame);
  vehicle::VehicleController& car = *manager.currentPlayerCar();
  // Drops the car at a volume's x and z but at a fixed height near the road, since the volume's
  // own centre may be higher or lower. It is stopped so that it stays inside, and three frames let
  // the physics report the trigger.
  const auto putCarAt = [&](const std::string& name) {
    engine::Vec3 at = Find(name).transform().position();
    at.y = 0.8f;
    car.transform().setPosition(at);
    car.rigidbody()->setVelocity({});
    e.RunFrames(3, kFrame);
  };
  // Read before the car enters the zone, which changes it.
  const float ownLimit = manager.speedLimit;
  putCarAt("No Drift Zone");
  EXPECT_EQ(manager.speedLimit, Find("No Drift Zone").GetComponent<KZ_NoDriftZone>()->speedLimit);
  // Without this, a zone whose limit equals the race's own would pass the check above without
  // having done anything.
  EXPECT_NE(manager.speedLimit, ownLimit);
  putCarAt("Reset Volume");
  EXPECT_LT(Distance(car.transform().position(), Find("Reset Point").transform().position()), 1);
  // The jump to the reset volume also took the car out of the no-drift zone, and leaving must
  // restore the limit.
  EXPECT_EQ(manager.speedLimit, ownLimit);
}

TEST_P(Tracks, WallsHoldACarThrownAtThem) {
  KZ_GameplayManager& manager = Load();
  for (int frame = 0; frame < 10 && !manager.raceStarted; ++frame) e.Step(kFrame);
  vehicle::VehicleController& car = *manager.currentPlayerCar();
  const auto& waypoints = e.FindFirst<vehicle::AutopilotRoute>()->waypoints;
  const TrackLayout* layout = nullptr;
  for (const TrackEntry& entry : content::Tracks())
    if (entry.buildIndex == GetParam().buildIndex) layout = &entry.layout;
  ASSERT_NE(layout, nullptr);
  const float wall = layout->width / 2 + layout->runOff;

  // Sideways off the start straight at 25 m/s, to each side in turn.
  const engine::Transform& spawn = manager.spawnPoints[0]->transform();
  for (float side : {1.0f, -1.0f}) {
    const engine::Vec3 across = spawn.right() * side;
    car.transform().SetPositionAndRotation(spawn.position() + spawn.forward() * 40,
                                           engine::Quat::LookRotation(across, engine::Vec3::Up()));
    car.rigidbody()->setVelocity(across * 25);
    car.rigidbody()->setAngularVelocity({});
    e.RunFor(2, kFrame);
    float offLine = 1e9f;
    for (const engine::Vec3& w : waypoints)
      offLine = std::min(offLine, Distance(w, car.transform().position()));
    EXPECT_LT(offLine, wall) << (side > 0 ? "through the right wall" : "through the left wall");
    EXPECT_GT(car.transform().position().y, -1);
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, Tracks, ::testing::ValuesIn(kTracks),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace content
