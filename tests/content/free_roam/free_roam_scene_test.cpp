// The free-roam scene offline: the walker out at once on spawn point 0, the parked cars ready to
// take, a walker or car that leaves the world put back, and no stored track that names it.
#include <gtest/gtest.h>

#include "content/content.hpp"
#include "content/free_roam/free_roam_scene.hpp"
#include "content/tracks/track_catalogue.hpp"
#include "game/character/CharacterControl.hpp"
#include "game/multiplayer/QMX_NetManagerEnterExit.hpp"
#include "game/options/stored_options.hpp"
#include "game/profile/preference_keys.hpp"
#include "game/scene_indices.hpp"
#include "platform/enterexit/enterexit.hpp"
#include "platform/network/network.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace {

// Loads free roam with multiplayer off and checks who and what stands in it, then throws the
// walker or a car out of the world and expects the scene to bring it back. The fixture stores the
// offline flag before it loads the scene and then runs half a second, so each test starts from a
// settled scene of its own. Tests move things by writing their transforms and step two frames for
// the rescue to happen.
constexpr float kFrame = 1.0f / 60.0f;

class FreeRoamScene : public ::testing::Test {
 protected:
  FreeRoamScene() {
    content::Register(e);
    vehicle::PreferenceHelper::SetBool(e.preferences(), keys::kMultiplayer, false);
    e.LoadScene(scenes::kFreeRoam);
    e.RunFrames(30, kFrame);
    // GoogleTest's fatal assertions cannot be used in a constructor, so a missing walker stays
    // null here for the tests to catch.
    walker = enterexit::EnterExitManager::Instance()->activePlayer();
  }
  engine::Vec3 SpawnPoint() const { return e.FindObject("Walker Spawn 0")->transform().position(); }

  engine::Engine e;
  enterexit::EnterExitPlayer* walker = nullptr;
};

TEST_F(FreeRoamScene, OfflineTheWalkerIsOutAtOnceAmongThreeParkedCarsWithoutAConnection) {
  ASSERT_NE(walker, nullptr);
  EXPECT_LT(engine::Distance(walker->transform().position(), SpawnPoint()), 0.1f);
  EXPECT_TRUE(walker->canControl);
  EXPECT_EQ(network::Client().state(), network::ClientState::Disconnected) << "offline: nothing connects";
  const auto cars = e.FindAll<enterexit::EnterableVehicle>();
  ASSERT_EQ(cars.size(), 3u);
  for (size_t i = 0; i < cars.size(); ++i) {
    const auto* view = cars[i]->GetComponent<network::NetworkView>();
    ASSERT_NE(view, nullptr);
    // Ids run on from the first parked car's in the order FindAll returns the cars: first, first +
    // 1, first + 2.
    EXPECT_EQ(view->viewId(), content::kFirstParkedCarViewId + static_cast<int32_t>(i));
    EXPECT_TRUE(cars[i]->drivableHere()) << "offline every car is the player's to drive";
    EXPECT_FALSE(cars[i]->occupied());
  }
  EXPECT_FALSE(e.buildList().ByIndex(scenes::kFreeRoam)->raceTrack);
  // Stores free roam as the chosen level on purpose; since it is no race track, StoredTrack must
  // fall back to the first catalogue track.
  e.preferences().SetInt(std::string(keys::kSelectedLevelIndex), scenes::kFreeRoam);
  EXPECT_EQ(options::StoredTrack(e), content::Tracks().front().buildIndex) << "never the stored track";
}

TEST_F(FreeRoamScene, AWalkerWhoFallsThroughTheWorldIsPutBackOnItsSpawnPoint) {
  ASSERT_NE(walker, nullptr);
  walker->transform().setPosition({40, -30, 40});
  e.RunFrames(2, kFrame);
  EXPECT_LT(engine::Distance(walker->transform().position(), SpawnPoint()), 0.5f);
  // Moving the walker alone would leave it its falling speed, so the vertical velocity is checked
  // as well.
  EXPECT_NEAR(walker->GetComponent<CharacterControl>()->velocity().y, 0, 1) << "at rest again, not still falling";
  // This time the walker is above ground height, so it is the distance out, not the depth, that
  // must bring it back.
  walker->transform().setPosition({0, 1.05f, 260});  // beyond the ground's edge
  e.RunFrames(2, kFrame);
  EXPECT_LT(engine::Distance(walker->transform().position(), SpawnPoint()), 0.5f);
}

TEST_F(FreeRoamScene, ACarThatLeavesTheWorldGoesBackToItsParkingSpotWithItsDriver) {
  engine::GameObject& coupe = *e.FindObject("Coupe");
  const engine::Vec3 home = coupe.transform().position();
  // Subtracting the negative height raises the walker: a car at (10, 1, 20) puts it at (10, 1.3,
  // 16.5), 3.5 m away along -z. The frame that follows runs before Interact is called.
  walker->transform().setPosition(home - engine::Vec3{0, -0.3f, 3.5f});
  e.RunFrames(1, kFrame);
  walker->Interact();
  ASSERT_TRUE(walker->inVehicle());
  // Only the car is moved, so the walker's place beside it at the end shows that the driver was
  // carried along.
  coupe.transform().setPosition({-250, 5, 0});
  e.RunFrames(2, kFrame);
  EXPECT_LT(engine::Distance(coupe.transform().position(), home), 1.0f);
  EXPECT_TRUE(walker->inVehicle()) << "the driver comes back with it";
  EXPECT_LT(engine::Distance(walker->transform().position(), coupe.transform().position()), 1.0f);
}

}  // namespace
