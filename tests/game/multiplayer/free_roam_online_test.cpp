// The free-roam scene online in one process: an in-process relay, the game's own client in the
// scene, and another player as an extra client of the same network module, meeting in the room the
// scene makes and handing the parked cars back and forth through its own scene view of a car.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "content/free_roam/free_roam_scene.hpp"
#include "game/multiplayer/QMX_NetManagerEnterExit.hpp"
#include "game/multiplayer/QMX_NetVehicle.hpp"
#include "game/multiplayer/free_roam_texts.hpp"
#include "game/profile/preference_keys.hpp"
#include "game/scene_indices.hpp"
#include "platform/enterexit/enterexit.hpp"
#include "platform/localization/localization.hpp"
#include "platform/network/client/testbed_support.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace {

using network::testing::Peer;
using network::testing::Testbed;

class FreeRoamOnline : public ::testing::Test {
 protected:
  FreeRoamOnline() {
    content::Register(e);
    game.client.SetNickname("");  // the scene picks its own
    e.preferences().SetString(std::string(keys::kRelayAddress), "127.0.0.1:" + std::to_string(bed.relay().port()));
  }

  void Load() {
    e.LoadScene(scenes::kFreeRoam);
    bed.StepFrames(2);
    manager = QMX_NetManagerEnterExit::Instance();
    ASSERT_NE(manager, nullptr);
  }
  engine::GameObject* JoinPanel() const { return manager->enableOnJoin.front().get(); }
  // The scene in a room of its own making, the other player in it too, the game's walker spawned.
  void Meet() {
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_TRUE(bed.StepUntil([&] { return JoinPanel()->activeSelf(); }));
    ASSERT_NO_FATAL_FAILURE(OtherJoins());
    ASSERT_NO_FATAL_FAILURE(SpawnWalker());
  }
  void OtherJoins() {
    ASSERT_TRUE(other.client.JoinRoom(game.client.room()->name));
    ASSERT_TRUE(bed.StepUntil([&] { return other.client.inRoom() && game.client.playerList().size() == 2; }));
    otherCar = &bed.AddSceneView(other, content::kFirstParkedCarViewId, "The other player's Coupe");
  }
  void SpawnWalker() {
    manager->Spawn();
    walker = manager->spawned();
    ASSERT_NE(walker, nullptr);
    bed.StepFrames(2);
  }
  // The game's walker just behind the Coupe's tail, in reach of it.
  void StandBehindTheCoupe() {
    walker->transform().setPosition({0, 1.02f, -3.6f});
    bed.StepFrames(1);
  }
  void WalkUpToTheCoupe() {
    StandBehindTheCoupe();
    ASSERT_EQ(walker->VehicleInReach(), coupe());
  }
  enterexit::EnterableVehicle* coupe() const {
    engine::GameObject* car = e.FindObject("Coupe");
    return car ? car->GetComponent<enterexit::EnterableVehicle>() : nullptr;
  }
  network::NetworkView& coupeView() const { return *coupe()->GetComponent<network::NetworkView>(); }
  int32_t otherActor() const { return other.client.localPlayer().actorNumber; }

  Testbed bed;
  engine::Engine& e = bed.engine();
  Peer& game = bed.AddIdlePeer("Game");
  Peer& other = bed.AddPeer("Other");
  QMX_NetManagerEnterExit* manager = nullptr;
  enterexit::EnterExitPlayer* walker = nullptr;
  network::NetworkView* otherCar = nullptr;
};

// The label's words, as the information label says them now.
std::string Status() {
  const engine::Text* label = vehicle::InformationLabel::Get().label();
  const auto* words = label ? label->GetComponent<localization::LocalizedText>() : nullptr;
  return words ? words->words().key : "";
}

TEST_F(FreeRoamOnline, ConnectsThroughTheLobbyToANewRoomThatTheNextPlayerFindsAtRandom) {
  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(Load());
  EXPECT_FALSE(JoinPanel()->activeSelf()) << "hidden until a room is joined";
  std::vector<std::string> statuses;
  const auto note = [&] {
    if (statuses.empty() || statuses.back() != Status()) statuses.push_back(Status());
  };
  ASSERT_TRUE(bed.StepUntil([&] {
    note();
    return JoinPanel()->activeSelf();
  }));
  note();
  const std::vector<std::string> expected{std::string(free_roam_texts::kEnteringLobby),
                                          std::string(free_roam_texts::kJoiningRandomRoom),
                                          std::string(free_roam_texts::kCreatingNewRoom), ""};
  EXPECT_EQ(statuses, expected);

  std::vector<std::string> said;
  for (const engine::LogLine& line : log.lines()) {
    for (const char* step : {"Connecting to server", "Connected to server", "Entering to lobby", "Entered to lobby"})
      if (line.text == step) said.push_back(line.text);
  }
  EXPECT_EQ(said, (std::vector<std::string>{"Connecting to server", "Connected to server", "Entering to lobby",
                                            "Entered to lobby", "Entered to lobby"}));
  EXPECT_TRUE(std::regex_match(game.client.nickname(), std::regex("New Player (0|[1-9][0-9]{0,4})")))
      << game.client.nickname();
  const network::Room& room = *game.client.room();
  ASSERT_TRUE(std::regex_match(room.name, std::regex("New Room (0|[1-9][0-9]{0,2})"))) << room.name;
  EXPECT_EQ(room.maxPlayers(), 4);
  EXPECT_TRUE(room.isOpen() && room.isVisible());
  EXPECT_TRUE(room.customProperties().empty());
  EXPECT_TRUE(game.client.isHost());

  // The next player's random join finds it.
  ASSERT_TRUE(other.client.JoinLobby());
  ASSERT_TRUE(bed.StepUntil([&] { return other.client.inLobby(); }));
  ASSERT_TRUE(other.client.JoinRandomRoom());
  ASSERT_TRUE(bed.StepUntil([&] { return other.client.inRoom(); }));
  EXPECT_EQ(other.client.room()->name, room.name);

  // PLAY: the walker is spawned for the whole room; only its owner controls it.
  ASSERT_NO_FATAL_FAILURE(SpawnWalker());
  EXPECT_FALSE(manager->disableOnJoin.front()->activeSelf()) << "the PLAY button goes once the walker is out";
  EXPECT_EQ(enterexit::EnterExitManager::Instance()->activePlayer(), walker);
  ASSERT_TRUE(bed.StepUntil([&] { return e.FindAll<enterexit::EnterExitPlayer>().size() == 2; }));
  for (enterexit::EnterExitPlayer* copy : e.FindAll<enterexit::EnterExitPlayer>())
    EXPECT_EQ(copy->canControl, copy == walker) << "the other player's copy answers no one here";
  const engine::Vec3 spawn = manager->spawnPoints.front()->transform().position();
  EXPECT_LT(engine::Distance(walker->transform().position(), spawn), 0.2f) << "actor 1 on spawn point 0";
}

TEST_F(FreeRoamOnline, UsesTheLobbysNicknameAndAsksForNothingWhenAlreadyConnected) {
  e.preferences().SetString(std::string(keys::kNickname), "Kim");
  ASSERT_TRUE(game.client.Connect(bed.Settings()));
  ASSERT_TRUE(bed.StepUntil([&] { return game.client.isConnectedAndReady(); }));
  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(Load());
  bed.StepFrames(30);
  EXPECT_FALSE(log.Contains("Connecting to server"));
  EXPECT_FALSE(game.client.inLobby());
  EXPECT_FALSE(game.client.inRoom());

  ASSERT_TRUE(game.client.Disconnect());
  ASSERT_TRUE(bed.StepUntil([&] { return game.client.state() == network::ClientState::Disconnected; }));
  ASSERT_NO_FATAL_FAILURE(Load());
  ASSERT_TRUE(bed.StepUntil([&] { return game.client.inRoom(); }));
  EXPECT_EQ(game.client.nickname(), "Kim");
}

// The other player asks for the Coupe while the game's walker sits in it: refused, nothing moves;
// once the walker is out it is theirs, and the game must ask in turn to get it back.
TEST_F(FreeRoamOnline, ACarBeingDrivenIsNeverTakenFromItsDriverAndChangesHandsOnceLeft) {
  ASSERT_NO_FATAL_FAILURE(Meet());
  ASSERT_NO_FATAL_FAILURE(WalkUpToTheCoupe());
  walker->Interact();
  ASSERT_TRUE(walker->inVehicle());

  engine::LogCapture log;
  ASSERT_TRUE(otherCar->RequestOwnership());
  ASSERT_TRUE(bed.StepUntil([&] { return log.Contains("someone is driving it"); }));
  bed.StepFrames(30);
  EXPECT_EQ(coupeView().ownerActorNumber(), 0) << "still the scene's, driven by the game";
  EXPECT_EQ(otherCar->ownerActorNumber(), 0);
  EXPECT_TRUE(coupe()->car()->canControl);
  EXPECT_FALSE(coupe()->car()->externalController);

  walker->Interact();
  ASSERT_FALSE(walker->inVehicle());
  ASSERT_TRUE(otherCar->RequestOwnership());
  ASSERT_TRUE(bed.StepUntil([&] {
    return otherCar->ownerActorNumber() == otherActor() && coupeView().ownerActorNumber() == otherActor();
  }));
  bed.StepFrames(2);
  EXPECT_TRUE(coupe()->car()->externalController) << "the other player drives it now";
  EXPECT_FALSE(coupe()->car()->canControl);

  // Asked for, and not answered: the walker gives up and stays on foot.
  walker->Interact();
  EXPECT_EQ(walker->claiming(), coupe());
  ASSERT_TRUE(bed.StepUntil([&] { return other.log.Has("OwnershipRequest 10 1"); }))
      << "the request reaches the car's controller";
  bed.StepUntil([&] { return walker->claiming() == nullptr; });
  EXPECT_FALSE(walker->inVehicle());

  // Answered: in it goes.
  other.log.grantOwnership = true;
  walker->Interact();
  ASSERT_TRUE(bed.StepUntil([&] { return walker->inVehicle(); }));
  EXPECT_EQ(coupeView().ownerActorNumber(), game.client.localPlayer().actorNumber);
}

// The other player takes the Coupe and their game goes while they sit in it: the car falls back to
// the room and the game's walker gets in at once, whatever the last word from the other said.
TEST_F(FreeRoamOnline, ADriverWhoDisconnectsLeavesTheCarParkedAndFree) {
  ASSERT_NO_FATAL_FAILURE(Meet());
  ASSERT_TRUE(otherCar->RequestOwnership());
  ASSERT_TRUE(bed.StepUntil([&] { return coupeView().ownerActorNumber() == otherActor(); }));
  coupe()->occupiedElsewhere = true;  // as the other's stream says while they drive
  ASSERT_NO_FATAL_FAILURE(StandBehindTheCoupe());
  EXPECT_EQ(walker->VehicleInReach(), nullptr) << "not offered while someone sits in it";

  ASSERT_TRUE(other.client.Disconnect());
  ASSERT_TRUE(bed.StepUntil([&] { return coupeView().ownerActorNumber() == 0 && coupeView().isMine(); }));
  bed.StepFrames(2);
  EXPECT_FALSE(coupe()->occupied());
  EXPECT_FALSE(coupe()->car()->externalController);
  ASSERT_EQ(walker->VehicleInReach(), coupe());
  walker->Interact();
  EXPECT_TRUE(walker->inVehicle()) << "at once: the car is the room's again";
}

// In a room that keeps a lost player's seat (as --online makes them), the car of a driver who has
// gone is taken back by the host, so that it is neither frozen nor hidden until they come back.
TEST_F(FreeRoamOnline, TheHostTakesBackTheCarOfADriverWhoIsAway) {
  network::RoomOptions keepSeats = QMX_NetManagerEnterExit::RoomOptions();
  keepSeats.playerTtlMs = 10000;
  ASSERT_TRUE(game.client.Connect(bed.Settings()));
  ASSERT_TRUE(bed.StepUntil([&] { return game.client.isConnectedAndReady(); }));
  ASSERT_TRUE(game.client.CreateRoom("Seats Kept", keepSeats));
  ASSERT_TRUE(bed.StepUntil([&] { return game.client.inRoom(); }));
  ASSERT_NO_FATAL_FAILURE(Load());
  EXPECT_TRUE(JoinPanel()->activeSelf()) << "already in a room: PLAY at once";
  ASSERT_NO_FATAL_FAILURE(OtherJoins());
  ASSERT_NO_FATAL_FAILURE(SpawnWalker());
  ASSERT_TRUE(otherCar->RequestOwnership());
  ASSERT_TRUE(bed.StepUntil([&] { return coupeView().ownerActorNumber() == otherActor(); }));

  ASSERT_TRUE(other.client.LeaveRoom(/*becomeInactive=*/true));
  ASSERT_TRUE(bed.StepUntil([&] { return coupeView().ownerActorNumber() == game.client.localPlayer().actorNumber; }));
  bed.StepFrames(2);
  EXPECT_FALSE(coupe()->car()->externalController);
  ASSERT_NO_FATAL_FAILURE(WalkUpToTheCoupe());
  walker->Interact();
  EXPECT_TRUE(walker->inVehicle());
}

}  // namespace
