// The autopilot drives every track cleanly in every catalogue car: a lap to the finish line without
// touching a wall, sliding enough of it to score like a player who drifts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content.hpp"
#include "content/tracks/track_catalogue.hpp"
#include "content/tracks/track_route.hpp"
#include "game/profile/KZ_PlayerCars.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace content {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts its car's knocks against the track's walls.
class WallProbe : public engine::Component {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override {
    if (collision.gameObject && collision.gameObject->name().rfind("Wall", 0) == 0) ++contacts;
  }
  int contacts = 0;
};

struct LineCase {
  int buildIndex;
  std::string track;
  int car;
  std::string carName;
};

std::vector<LineCase> Cases() {
  std::vector<LineCase> cases;
  const char* cars[] = {"Coupe", "Drifter", "GT"};
  for (const TrackEntry& track : Tracks())
    for (int car = 0; car < 3; ++car) cases.push_back({track.buildIndex, track.layout.name, car, cars[car]});
  return cases;
}

class AutopilotLines : public ::testing::TestWithParam<LineCase> {
 protected:
  AutopilotLines() {
    Register(e);
    vehicle::PreferenceHelper::SetBool(e.preferences(), "Multiplayer", false);
    e.preferences().SetInt("SelectedPlayerCarIndex", GetParam().car);
  }
  engine::Engine e;
};

TEST_P(AutopilotLines, ALapToTheFinishStaysOffTheWallsAndScores) {
  const auto catalogue = KZ_PlayerCars::Instance();
  ASSERT_EQ(catalogue->playerCars.at(static_cast<size_t>(GetParam().car)).car->name(), GetParam().carName);
  const AutopilotOnSpawn drive;
  e.LoadScene(GetParam().buildIndex);
  e.Step(kFrame);
  KZ_GameplayManager& manager = *KZ_GameplayManager::Instance();
  for (int frame = 0; frame < 10 && !manager.raceStarted; ++frame) e.Step(kFrame);
  ASSERT_TRUE(manager.raceStarted);
  vehicle::VehicleController& car = *manager.currentPlayerCar();
  const auto& probe = car.gameObject().AddComponent<WallProbe>();
  const double start = e.time().time();
  while (manager.raceStarted && e.time().time() - start < 100) e.Step(kFrame);

  const KZ_PlayerManager& scorer = *car.GetComponent<KZ_PlayerManager>();
  EXPECT_EQ(manager.raceEnd(), RaceEnd::FinishLine) << "no lap within 100 s";
  EXPECT_EQ(probe.contacts, 0) << "the lap knocked the walls";
  // The sticky GT slides least (about 400 points on Midnight), the Drifter most.
  EXPECT_GT(scorer.SubTotalPoints(), 300);
}

INSTANTIATE_TEST_SUITE_P(EveryTrackAndCar, AutopilotLines, ::testing::ValuesIn(Cases()),
                         [](const auto& row) { return row.param.track + "_" + row.param.carName; });

}  // namespace
}  // namespace content
