// The race online in one process: an in-process relay, the game's own client racing on the test
// track, and two other players as extra clients of the same network module that put their cars in
// the room and announce them through a scene view of their own, as their games would.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/cars/player_colour.hpp"
#include "content/content.hpp"
#include "game/customization/KZ_VehicleUpgrade_Paint.hpp"
#include "game/customization/body_color.hpp"
#include "game/customization/material_slot.hpp"
#include "game/hud/KZ_UIInformer.hpp"
#include "game/profile/KZ_API.hpp"
#include "game/race/race_fixture.hpp"
#include "platform/network/client/testbed_support.hpp"

namespace race_test {
namespace {

using network::testing::Peer;
using network::testing::Testbed;

constexpr const char* kCar = "Player Cars/Coupe";

class OnlineRace : public ::testing::Test {
 protected:
  explicit OnlineRace(relay::RelayConfig config = network::testing::RelayConfigForTests()) : bed(std::move(config)) {
    content::Register(e);
  }

  // The others join first, so that the game's own client is actor 3.
  void Gather() {
    ASSERT_NO_FATAL_FAILURE(bed.Gather("race", {}, second, {&third, &game}));
    ASSERT_EQ(game.client.localPlayer().actorNumber, 3);
  }
  // Loads the track, keeping its first spawn points only, and runs until the race has started.
  void LoadTrack(size_t keepSpawnPoints = 4) {
    RequestTestTrack(e, {});
    bed.StepFrames(1);
    manager = KZ_GameplayManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->isActiveAndEnabled());
    manager->spawnPoints.resize(keepSpawnPoints);
    ASSERT_TRUE(bed.StepUntil([&] { return manager->raceStarted; }));
  }
  // Another player's car, announced as the game announces its own; returns that player's scorer.
  KZ_PlayerManager& Join(Peer& peer, engine::Vec3 at, const std::string& viewName) {
    engine::GameObject* car = peer.client.Instantiate(kCar, at, {});
    EXPECT_NE(car, nullptr);
    auto& scorer = *car->GetComponent<KZ_PlayerManager>();
    // Parked: it neither scores nor banks while the test sets its points.
    scorer.CarController()->canControl = false;
    network::NetworkView& managerView = bed.AddSceneView(peer, content::kTestTrackManagerViewId, viewName);
    managerView.Rpc("NetworkPlayerSpawned", network::RpcTarget::AllBuffered,
                    scorer.GetComponent<network::NetworkView>()->viewId());
    managerViews[&peer] = &managerView;
    return scorer;
  }
  // The other player's race has ended, as its game says so: its final points and whether at the line.
  void SayFinished(Peer& peer, const KZ_PlayerManager& scorer, float points, bool atFinishLine) {
    managerViews.at(&peer)->Rpc("NetworkPlayerFinished", network::RpcTarget::AllBuffered,
                                scorer.GetComponent<network::NetworkView>()->viewId(), points, atFinishLine);
  }
  // The finish line's volume, found while it is still shown.
  engine::GameObject* FinishLine() { return e.FindObject("Finish Line"); }
  // This client's copy of another player's car.
  KZ_PlayerManager* CopyOf(const KZ_PlayerManager& owned) {
    const int32_t id = owned.GetComponent<network::NetworkView>()->viewId();
    network::NetworkView* copy = network::NetworkView::Find(id);
    return copy ? copy->GetComponent<KZ_PlayerManager>() : nullptr;
  }
  vehicle::VehicleController& car() { return *manager->currentPlayerCar(); }

  Testbed bed;
  engine::Engine& e = bed.engine();
  RaceEvents events;
  Peer& game = bed.AddPeer("Racer");
  Peer& second = bed.AddPeer("Second");
  Peer& third = bed.AddPeer("Third");
  KZ_GameplayManager* manager = nullptr;
  std::map<Peer*, network::NetworkView*> managerViews;
};

TEST_F(OnlineRace, SpawnsOnItsActorsPointOrSharesTheLastAndRegistersItsOwnCar) {
  ASSERT_NO_FATAL_FAILURE(Gather());
  // The second pass reloads the track in the same room, so the registry must be back to one entry,
  // while the count of spawned events runs on from 1 to 2.
  for (size_t keep : {size_t{4}, size_t{2}}) {
    SCOPED_TRACE(keep);
    ASSERT_NO_FATAL_FAILURE(LoadTrack(keep));
    // The last point is right in both passes: actor 3 takes index 3 of four points, and with two
    // left it falls back to index 1.
    const engine::Vec3 point = manager->spawnPoints.back()->transform().position();
    EXPECT_LT(Distance(car().transform().position(), point), 0.5f) << "actor 3, spawn point " << keep - 1;
    EXPECT_TRUE(car().GetComponent<network::NetworkView>()->isMine());
    ASSERT_TRUE(bed.StepUntil([&] { return manager->allNetworkPlayers.size() == 1; }));
    EXPECT_EQ(manager->allNetworkPlayers.begin()->second.get(), car().GetComponent<KZ_PlayerManager>());
    EXPECT_EQ(events.Count("spawned"), keep == 4 ? 1u : 2u);
  }
}

TEST_F(OnlineRace, TheCarTakesItsSeatColourOnlyWhileNoPaintIsStoredForIt) {
  ASSERT_NO_FATAL_FAILURE(Gather());
  // Looks the car up on each call, since LoadTrack replaces it and a paint component kept from the
  // first load would belong to the old car.
  const auto body = [&] {
    const auto* paint = car().gameObject().GetComponentInChildren<KZ_VehicleUpgrade_Paint>(true);
    return customization::MaterialColor(*paint->bodyRenderer, paint->index).value_or(engine::Color{});
  };
  const engine::Color seat = content::PlayerColourFallback::ColourOf(3) * KZ_VehicleUpgrade_Paint::kPaintedShade;
  ASSERT_NO_FATAL_FAILURE(LoadTrack());
  bed.StepFrames(2);
  EXPECT_EQ(body(), seat) << "actor 3's colour on an unpainted car";
  const auto* paint = car().gameObject().GetComponentInChildren<KZ_VehicleUpgrade_Paint>(true);
  EXPECT_EQ(customization::StoredBodyColor(*paint), customization::kUnpaintedBodyColor)
      << "the seat colour is never stored";

  // Stored between the two loads, so that the second car finds a paint of its own when it spawns.
  customization::StoreBodyColor(*paint, {0.2f, 0.9f, 0.9f, 1});
  ASSERT_NO_FATAL_FAILURE(LoadTrack());
  bed.StepFrames(2);
  EXPECT_NE(body(), seat) << "the player's own paint stays";
}

TEST_F(OnlineRace, RegistryHoldsEachScorerOnceRankedByPointsAndShowsStreamedValues) {
  ASSERT_NO_FATAL_FAILURE(Gather());
  ASSERT_NO_FATAL_FAILURE(LoadTrack());
  KZ_PlayerManager& leader = Join(second, {30, 0.8f, -60}, "Second's manager view");
  KZ_PlayerManager& runnerUp = Join(third, {40, 0.8f, -60}, "Third's manager view");
  // Sub-totals of 550 for the leader and 200 for the runner-up, with the game's own car last, fix
  // the expected ranking. Splitting the leader's between current and total shows that both parts
  // are streamed.
  leader.currentDriftPoints = 50;
  leader.totalDriftPoints = 500;
  runnerUp.totalDriftPoints = 200;

  engine::LogCapture log;
  // Announced again (a replay) and a view that does not exist: neither registers anything.
  manager->GetComponent<network::NetworkView>()->Rpc("NetworkPlayerSpawned", network::RpcTarget::All,
                                                     leader.GetComponent<network::NetworkView>()->viewId());
  manager->GetComponent<network::NetworkView>()->Rpc("NetworkPlayerSpawned", network::RpcTarget::All,
                                                     int32_t{9999});
  ASSERT_TRUE(bed.StepUntil([&] {
    KZ_PlayerManager* copy = CopyOf(leader);
    // The logged complaint about view 9999 marks the point at which the bad announcement has been
    // handled; without it the size check could pass before the call arrived.
    return manager->allNetworkPlayers.size() == 3 && copy && copy->SubTotalPoints() == 550 &&
           log.Contains("names view 9999");
  }));
  // Half a second more, so that a duplicate entry from the replay would have time to show.
  bed.StepFrames(30);
  EXPECT_EQ(manager->allNetworkPlayers.size(), 3u);
  ASSERT_EQ(manager->allNetworkPlayersInOrder.size(), 3u);
  KZ_PlayerManager* leaderCopy = CopyOf(leader);
  EXPECT_EQ(manager->allNetworkPlayersInOrder[0].get(), leaderCopy);
  EXPECT_EQ(manager->allNetworkPlayersInOrder[1].get(), CopyOf(runnerUp));
  EXPECT_EQ(manager->allNetworkPlayersInOrder[2].get(), car().GetComponent<KZ_PlayerManager>());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "\"NetworkPlayerSpawned\" names view 9999, which does not exist"));

  // The copy shows the owner's values and nothing of its own: no banking, no crash.
  EXPECT_EQ(leaderCopy->currentDriftPoints, 50);
  EXPECT_EQ(leaderCopy->totalDriftPoints, 500);
  engine::Collision knock;
  knock.gameObject = &car().gameObject();
  // A knock this hard along its normal clears the points of a scorer that its own player drives;
  // on a copy it must leave the 50 alone.
  knock.relativeVelocity = {20, 0, 0};
  knock.contacts.push_back({.point = {}, .normal = {1, 0, 0}});
  leaderCopy->OnCollisionEnter(knock);
  bed.StepFrames(5);
  EXPECT_EQ(leaderCopy->currentDriftPoints, 50);
  EXPECT_EQ(events.Count("banked"), 0u);
  engine::GameObject* crash = e.FindObject("Crashed SFX");
  // The game's own car may have crashed meanwhile, so a crash sound counts against the copy only
  // if it hangs under it.
  EXPECT_TRUE(crash == nullptr || crash->transform().root() != &leaderCopy->transform());
}

TEST_F(OnlineRace, PauseChangesNeitherTimeNorSound) {
  ASSERT_NO_FATAL_FAILURE(Gather());
  ASSERT_NO_FATAL_FAILURE(LoadTrack());
  const float before = manager->currentTimer;
  manager->Pause();
  bed.StepFrames(60);
  EXPECT_TRUE(manager->paused());
  EXPECT_EQ(e.time().timeScale(), 1);
  EXPECT_FALSE(e.Get<engine::AudioSystem>().listenerPaused());
  // 60 frames are one second, and the countdown must lose that second in spite of the pause, give
  // or take two frames.
  EXPECT_NEAR(manager->currentTimer, before - 1, 2 * kFrame);
  EXPECT_EQ(events.Count("paused 1"), 1u);
}

TEST_F(OnlineRace, OutOfBoundsPutsTheCarOnSpawnPointZeroAndOnlyTheLocalCarMovesTheSpeedLimit) {
  ASSERT_NO_FATAL_FAILURE(Gather());
  ASSERT_NO_FATAL_FAILURE(LoadTrack());
  // Far enough below the track to count as out of bounds. The car comes back on point 0, not on
  // the point its actor number gave it at the start.
  car().transform().setPosition({30, -15, 30});
  bed.StepFrames(1);
  EXPECT_LT(Distance(car().transform().position(), manager->spawnPoints[0]->transform().position()), 0.1f);

  KZ_PlayerManager& other = Join(second, {30, 0.8f, -60}, "Second's manager view");
  const auto remoteCopy = [&] {
    KZ_PlayerManager* copy = CopyOf(other);
    return copy && copy->GetComponent<vehicle::VehicleNetworkSync>()->isRemote() ? copy : nullptr;
  };
  // Waits until the copy's sync component says it is remote, since the ghost behaviour checked
  // below belongs to remote cars.
  ASSERT_TRUE(bed.StepUntil([&] { return remoteCopy() != nullptr; }));
  KZ_PlayerManager& copy = *remoteCopy();
  copy.GetComponent<vehicle::VehicleNetworkSync>()->setEnabled(false);  // hold it where it is put
  auto& probe = copy.gameObject().AddComponent<TriggerProbe>();
  copy.transform().setPosition({0, 0.8f, 90});
  bed.StepFrames(2);
  // Another player's copy is a ghost here: it sets off no zone.
  EXPECT_TRUE(probe.entered.empty());
  EXPECT_EQ(manager->speedLimit, 35) << "another player's car";
  // The same zone the copy was put in, 5 m further on. That the limit now rises to 70 proves the
  // zone works, so the copy's silence was not due to a missed position.
  car().transform().setPosition({0, 0.8f, 95});
  bed.StepFrames(2);
  EXPECT_EQ(manager->speedLimit, 70);
}

// The finish line fires on another player's car too, although its copy here is a ghost that sets off
// no trigger: the race ends at the line when the copy stands in its volume.
TEST_F(OnlineRace, AnotherPlayersCopyInTheFinishLineEndsTheRaceThere) {
  ASSERT_NO_FATAL_FAILURE(Gather());
  ASSERT_NO_FATAL_FAILURE(LoadTrack());
  const int32_t balance = KZ_API::GetCurrency();
  KZ_PlayerManager& other = Join(second, {30, 0.8f, -60}, "Second's manager view");
  ASSERT_TRUE(bed.StepUntil([&] {
    const KZ_PlayerManager* copy = CopyOf(other);
    return copy && copy->IsRemoteCopy() && manager->allNetworkPlayers.size() == 2;
  }));
  KZ_PlayerManager& copy = *CopyOf(other);
  copy.GetComponent<vehicle::VehicleNetworkSync>()->setEnabled(false);  // hold it where it is put
  copy.transform().setPosition({60, 0.8f, 5});                           // just short of the line
  bed.StepFrames(5);
  ASSERT_TRUE(manager->raceStarted);

  copy.transform().setPosition({60, 0.8f, 0});
  bed.StepFrames(2);
  EXPECT_FALSE(manager->raceStarted);
  EXPECT_EQ(manager->raceEnd(), RaceEnd::FinishLine);
  EXPECT_EQ(FinishLine(), nullptr) << "the line goes at the finish";
  EXPECT_EQ(events.Count("finished"), 1u);
  bed.StepFrames(30);
  EXPECT_EQ(KZ_API::GetCurrency(), balance + 500) << "the line's reward, once";
}

// The other player's word that its race ended at the line ends this one there (if its copy has not
// crossed here yet); its race ended by its own timer ends nothing here.
TEST_F(OnlineRace, AnotherPlayersFinishAtTheLineEndsTheRaceThereButItsTimerDoesNot) {
  ASSERT_NO_FATAL_FAILURE(Gather());
  ASSERT_NO_FATAL_FAILURE(LoadTrack());
  const int32_t balance = KZ_API::GetCurrency();
  KZ_PlayerManager& ran = Join(second, {30, 0.8f, -60}, "Second's manager view");
  KZ_PlayerManager& crossed = Join(third, {40, 0.8f, -60}, "Third's manager view");
  const int32_t secondActor = second.client.localPlayer().actorNumber;
  const int32_t thirdActor = third.client.localPlayer().actorNumber;

  SayFinished(second, ran, 300, false);
  ASSERT_TRUE(bed.StepUntil([&] { return manager->finalScores.contains(secondActor); }));
  bed.StepFrames(10);
  EXPECT_TRUE(manager->raceStarted) << "another player's timer is not this race's";

  SayFinished(third, crossed, 200, true);
  ASSERT_TRUE(bed.StepUntil([&] { return manager->finalScores.contains(thirdActor); }));
  EXPECT_FALSE(manager->raceStarted);
  EXPECT_EQ(manager->raceEnd(), RaceEnd::FinishLine);
  EXPECT_EQ(FinishLine(), nullptr);
  // This race's own final score, sent as it ended, says so in turn.
  ASSERT_TRUE(bed.StepUntil([&] { return manager->finalScores.contains(3); }));
  EXPECT_EQ(manager->FinalRanking().size(), 3u);

  SayFinished(third, crossed, 200, true);  // heard again: nothing more
  bed.StepFrames(30);
  EXPECT_EQ(events.Count("finished"), 1u);
  EXPECT_EQ(KZ_API::GetCurrency(), balance + 500);
}

// A final score counts only from the owner of a racing car, for that car, and within what that car
// streamed: a member without a car, a claim for another's car and a claim far beyond the stream rank
// nobody and end no race; the owner's true final counts.
TEST_F(OnlineRace, AFinalScoreCountsOnlyFromARacingCarsOwnerWithinWhatItStreamed) {
  ASSERT_NO_FATAL_FAILURE(Gather());
  ASSERT_NO_FATAL_FAILURE(LoadTrack());
  KZ_PlayerManager& racer = Join(second, {30, 0.8f, -60}, "Second's manager view");
  racer.totalDriftPoints = 1500;
  network::NetworkView& carless = bed.AddSceneView(third, content::kTestTrackManagerViewId, "Third's manager view");
  const int32_t racerView = racer.GetComponent<network::NetworkView>()->viewId();
  ASSERT_TRUE(bed.StepUntil([&] {
    const KZ_PlayerManager* copy = CopyOf(racer);
    return manager->allNetworkPlayers.size() == 2 && copy && copy->SubTotalPoints() == 1500;
  }));

  engine::LogCapture log;
  carless.Rpc("NetworkPlayerFinished", network::RpcTarget::AllBuffered, int32_t{9999}, 99999.0f, true);
  carless.Rpc("NetworkPlayerFinished", network::RpcTarget::AllBuffered, racerView, 99999.0f, true);
  SayFinished(second, racer, 99999, true);
  ASSERT_TRUE(bed.StepUntil([&] {
    return log.Contains("names view 9999, which is no racing car here") &&
           log.Contains("names the car of actor " + std::to_string(second.client.localPlayer().actorNumber)) &&
           log.Contains("claims 99999");
  }));
  bed.StepFrames(10);
  EXPECT_TRUE(manager->finalScores.empty());
  EXPECT_TRUE(manager->raceStarted) << "a refused finish at the line ends nothing";
  EXPECT_EQ(CopyOf(racer)->SubTotalPoints(), 1500);

  SayFinished(second, racer, 1600, false);
  ASSERT_TRUE(bed.StepUntil([&] { return manager->finalScores.size() == 1; }));
  ASSERT_EQ(manager->FinalRanking().size(), 1u);
  EXPECT_EQ(manager->FinalRanking()[0].first, second.client.localPlayer().actorNumber);
  EXPECT_EQ(manager->FinalRanking()[0].second.points, 1600);
}

// Word of a finish at the line that comes before this race has started (during its countdown, or a
// buffered call replayed to a late joiner) ends the race as soon as it starts.
TEST_F(OnlineRace, AFinishAtTheLineHeardBeforeTheStartEndsTheRaceAsItStarts) {
  ASSERT_NO_FATAL_FAILURE(Gather());
  KZ_GameplayManager::startCountdown = 3;
  RequestTestTrack(e, {});
  bed.StepFrames(1);
  manager = KZ_GameplayManager::Instance();
  ASSERT_NE(manager, nullptr);
  KZ_PlayerManager& crossed = Join(second, {30, 0.8f, -60}, "Second's manager view");
  SayFinished(second, crossed, 200, true);
  const bool heard =
      bed.StepUntil([&] { return manager->finalScores.contains(second.client.localPlayer().actorNumber); });
  const bool startedMeanwhile = manager->raceStarted || manager->raceEnd() != RaceEnd::Running;
  const bool ended = bed.StepUntil([&] { return manager->raceEnd() != RaceEnd::Running; }, 400);
  KZ_GameplayManager::startCountdown = 0;
  ASSERT_TRUE(heard);
  EXPECT_FALSE(startedMeanwhile) << "heard during the countdown";
  ASSERT_TRUE(ended);
  EXPECT_EQ(manager->raceEnd(), RaceEnd::FinishLine);
  EXPECT_EQ(events.Count("started"), 1u);
  EXPECT_EQ(events.Count("finished"), 1u);
}

// A room whose buffer gives each seat one entry: the car takes it, so the relay refuses this
// player's spawn and finish, as it would for a client that filled its own share.
class OnlineRaceWithATinyBuffer : public OnlineRace {
 protected:
  OnlineRaceWithATinyBuffer() : OnlineRace(TinyBuffer()) {}
  static relay::RelayConfig TinyBuffer() {
    relay::RelayConfig config = network::testing::RelayConfigForTests();
    config.maxBufferedPerRoom = 4;
    return config;
  }
};

TEST_F(OnlineRaceWithATinyBuffer, ARefusedSpawnAndFinishAreShownAndRaisedNeverSilent) {
  std::vector<std::string> refused;
  const engine::SubscriptionId id = KZ_GameplayManager::OnRaceCallRefused.Subscribe(
      [&](std::string_view method, std::string_view why) { refused.push_back(std::string(method) + ": " + std::string(why)); });
  // The message line, kept across loads as the menu's is.
  engine::GameObject& line = e.CreateObject("Informer");
  line.AddComponent<engine::Canvas>();
  line.AddComponent<KZ_UIInformer>().infoText = &line.AddComponent<engine::Text>();
  ASSERT_NO_FATAL_FAILURE(Gather());
  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(LoadTrack());
  const bool spawnHeard = bed.StepUntil([&] { return refused.size() == 1; });
  bed.StepFrames(2);  // the line takes its words as it is drawn
  const std::string shown = KZ_UIInformer::Instance ? KZ_UIInformer::Instance->infoText->text : "";
  manager->EndRace(RaceEnd::Timer);
  const bool finishHeard = bed.StepUntil([&] { return refused.size() == 2; });
  KZ_GameplayManager::OnRaceCallRefused.Unsubscribe(id);
  ASSERT_TRUE(spawnHeard && finishHeard);
  EXPECT_TRUE(refused[0].starts_with("NetworkPlayerSpawned: buffer_full (actor 3 holds its share of 1 ")) << refused[0];
  EXPECT_TRUE(refused[1].starts_with("NetworkPlayerFinished: buffer_full")) << refused[1];
  EXPECT_TRUE(shown.starts_with("The room did not take your car: buffer_full")) << shown;
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the relay refused \"NetworkPlayerSpawned\""));
}

TEST_F(OnlineRace, QuitLeavesTheRoomThenLoadsTheMenu) {
  ASSERT_NO_FATAL_FAILURE(Gather());
  ASSERT_NO_FATAL_FAILURE(LoadTrack());
  manager->Quit();
  // The room is checked once the menu, build index 1, is active; leaving has to be finished by
  // then.
  ASSERT_TRUE(bed.StepUntil([&] { return e.activeScene().buildIndex() == 1; }));
  EXPECT_FALSE(game.client.inRoom());
}

TEST_F(OnlineRace, WithoutARoomOrAConnectionTheRaceNeverStartsAndTheLobbyLoads) {
  // Gives the lobby build index 3, so that falling back to it can be told by the active scene.
  e.buildList().Add({3, "Lobby", "Scenes/Lobby", nullptr});
  // Gather is not called, so the first pass has a connection but no room. The disconnected pass
  // comes second because nothing here connects again.
  for (bool connected : {true, false}) {
    SCOPED_TRACE(connected);
    if (!connected) {
      game.client.Disconnect();
      ASSERT_TRUE(bed.StepUntil([&] { return !game.client.isConnected(); }));
    }
    engine::LogCapture log;
    RequestTestTrack(e, {});
    bed.StepFrames(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             connected ? "Not in a room! Returning back to the lobby..."
                                       : "Not connected to the server! Returning back to the lobby..."));
    EXPECT_EQ(e.activeScene().buildIndex(), 3);
    EXPECT_EQ(events.Count("spawned"), 0u);
  }
}

}  // namespace
}  // namespace race_test
