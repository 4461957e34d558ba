// One player of the three-process online race, in its own process with its own engine:
//
//   race_client_helper --port N --nickname NAME --role host|guest|leaver --players 3
//
// The host creates the room "race-room" and, once everyone is in, loads the test track for the room;
// guests join it and follow. Each player's car is driven by the autopilot with drifts, at a few
// times real time so that the others' streams keep up. Cars pass through each other (they share a
// layer whose collisions are off). Every frame the registry's ranking is checked right after the
// manager sorted it, and every few race seconds, once the ranking has held long enough for the rows
// to follow it, the player prints what its race HUD shows (race_hud_readout.hpp). When the local race
// ends the player prints what it saw, its HUD's live and final rows, and marks itself finished in the
// room. It exits 0 when it registered every player's scorer once, every ranking was in order, and
// every other car showed streamed points. The leaver (a guest) leaves the room for good once everyone
// has finished; the others wait to see its row turn red and print their live rows again.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "content/content.hpp"
#include "content/test_track.hpp"
#include "content/tracks/track_route.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/network/network.hpp"
#include "race_hud_readout.hpp"

namespace {

constexpr const char* kRoom = "race-room";
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kSpeedUp = 4;  // game seconds per wall second
constexpr auto kTimeLimit = std::chrono::seconds(60);
constexpr auto kLinger = std::chrono::seconds(6);
constexpr float kSnapshotEvery = 4;  // race seconds between prints of the HUD's live rows, from the 4th
constexpr int kSettleFrames = 5;     // frames the ranking holds before the rows are read
constexpr const char* kFinishedKey = "Finished";

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

struct Args {
  int port = 0;
  std::string nickname = "Player";
  bool host = false;
  bool leaves = false;  // leaves the room for good once everyone has finished
  size_t players = 3;
};

Args Parse(int argc, char** argv) {
  Args args;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    const std::string value = argv[i + 1];
    if (flag == "--port") args.port = std::atoi(value.c_str());
    if (flag == "--nickname") args.nickname = value;
    if (flag == "--role") {
      args.host = value == "host";
      args.leaves = value == "leaver";
    }
    if (flag == "--players") args.players = static_cast<size_t>(std::atoi(value.c_str()));
  }
  return args;
}

// Gets the player into the room and, as host, starts the race when the room is full.
class Matchmaker : public engine::Component,
                   public network::ConnectionCallbacks,
                   public network::MatchmakingCallbacks,
                   public network::InRoomCallbacks {
 public:
  Args args;

  void OnConnectedToMaster() override { Enter(); }
  void OnJoinRoomFailed(network::ErrorCode, std::string_view) override { retryAt_ = Now() + 0.2; }
  void OnJoinedRoom() override {
    const network::NetworkClient& client = network::Client();
    Say("joined room=" + std::string(kRoom) + " actor=" + std::to_string(client.localPlayer().actorNumber));
    StartWhenFull();
  }
  void OnPlayerEnteredRoom(const network::Player&) override { StartWhenFull(); }
  void OnDisconnected(network::DisconnectCause cause) override {
    Say("disconnected " + std::string(network::DisconnectCauseName(cause)));
    std::exit(2);
  }
  void OnFrame() override {
    if (retryAt_ > 0 && Now() >= retryAt_) {
      retryAt_ = 0;
      Enter();
    }
  }

 private:
  double Now() const { return engine().time().unscaledTime(); }
  void Enter() {
    if (args.host) {
      network::RoomOptions options;
      options.maxPlayers = static_cast<uint8_t>(args.players);
      network::Client().CreateRoom(kRoom, options);
    } else {
      network::Client().JoinRoom(kRoom);
    }
  }
  void StartWhenFull() {
    const network::NetworkClient& client = network::Client();
    if (!args.host || started_ || client.playerList().size() < args.players) return;
    started_ = true;
    network::Client().LoadLevel(content::kTestTrackSceneIndex);
  }
  double retryAt_ = 0;
  bool started_ = false;
};

// Added to the track right after the manager, so its frame step sees the ranking as just sorted.
class RankingWatch : public engine::Component {
 public:
  void OnFrame() override {
    const KZ_GameplayManager* manager = KZ_GameplayManager::Instance();
    if (!manager || !manager->raceStarted || manager->allNetworkPlayersInOrder.size() < 2) return;
    ++rankedFrames;
    const auto& order = manager->allNetworkPlayersInOrder;
    std::vector<const KZ_PlayerManager*> ranking;
    for (size_t i = 0; i < order.size(); ++i) {
      ranking.push_back(order[i].get());
      if (i > 0 && order[i - 1] && order[i] && order[i - 1]->SubTotalPoints() < order[i]->SubTotalPoints())
        ++violations;
    }
    heldFrames_ = ranking == lastRanking_ ? heldFrames_ + 1 : 0;
    lastRanking_ = std::move(ranking);
  }
  // Late, after every row has moved itself in its frame step.
  void OnLateFrame() override {
    const KZ_GameplayManager* manager = KZ_GameplayManager::Instance();
    if (!manager || !manager->raceStarted) return;
    raceTime_ += engine().time().deltaTime();
    if (raceTime_ < nextSnapshotAt_ || heldFrames_ < kSettleFrames) return;
    nextSnapshotAt_ = raceTime_ + kSnapshotEvery;
    Say(race_test::LiveRowsLine());
  }
  int rankedFrames = 0;
  int violations = 0;

 private:
  std::vector<const KZ_PlayerManager*> lastRanking_;
  int heldFrames_ = 0;
  float raceTime_ = 0;
  float nextSnapshotAt_ = kSnapshotEvery;  // the others' cars have arrived by then
};

bool EveryoneFinished() {
  for (const network::Player* player : network::Client().playerList()) {
    const auto finished = player->customProperties.find(kFinishedKey);
    if (finished == player->customProperties.end() || finished->second != network::Value(true)) return false;
  }
  return true;
}

// Prints what this player saw at the end of its race; true when it is all as it should be.
bool Report(const KZ_GameplayManager& manager, const RankingWatch& watch, size_t players) {
  std::set<const KZ_PlayerManager*> distinct;
  bool everyoneStreamed = true;
  for (const auto& [viewId, scorer] : manager.allNetworkPlayers) {
    distinct.insert(scorer.get());
    if (!scorer || !scorer->IsRemoteCopy()) continue;
    Say("sees view=" + std::to_string(viewId) + " points=" + std::to_string(scorer->SubTotalPoints()));
    everyoneStreamed = everyoneStreamed && scorer->SubTotalPoints() > 0;
  }
  const bool registered = manager.allNetworkPlayers.size() == players &&
                          manager.allNetworkPlayersInOrder.size() == players && distinct.size() == players &&
                          !distinct.contains(nullptr);
  Say("registered " + std::to_string(manager.allNetworkPlayers.size()) + " ranked-frames=" +
      std::to_string(watch.rankedFrames) + " out-of-order=" + std::to_string(watch.violations));
  return registered && everyoneStreamed && watch.rankedFrames > 0 && watch.violations == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const Args args = Parse(argc, argv);
  engine::Engine e;
  content::Register(e);
  const int carLayer = vehicle::CarSpec{}.layer;
  e.Get<engine::PhysicsWorld>().IgnoreLayerCollision(carLayer, carLayer);

  engine::GameObject& holder = e.CreateObject("Matchmaker");
  e.KeepAlive(holder);
  auto& matchmaker = holder.AddComponent<Matchmaker>();
  matchmaker.args = args;
  network::NetworkClient& client = network::Client();
  client.AddCallbackTarget(matchmaker);
  client.SetNickname(args.nickname);
  client.SetAutomaticallySyncScene(true);
  network::NetworkSettings settings;
  settings.port = static_cast<uint16_t>(args.port);
  if (!client.Connect(settings)) return 2;

  RankingWatch* watch = nullptr;
  e.sceneLoaded.Subscribe([&](engine::Scene& scene) {
    if (scene.buildIndex() == content::kTestTrackSceneIndex)
      watch = &e.CreateObject("Ranking Watch", &scene).AddComponent<RankingWatch>();
  });
  const content::AutopilotOnSpawn autopilot;
  bool finished = false;
  KZ_GameplayManager::OnRaceFinished.Subscribe([&](KZ_PlayerManager*) { finished = true; });

  const auto start = std::chrono::steady_clock::now();
  const auto frameWall = std::chrono::duration<double>(kFrame / kSpeedUp);
  auto next = start;
  while (!finished && std::chrono::steady_clock::now() - start < kTimeLimit) {
    e.Step(kFrame);
    next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameWall);
    std::this_thread::sleep_until(next);
  }
  const KZ_GameplayManager* manager = KZ_GameplayManager::Instance();
  if (!finished || !manager || !watch) {
    Say("no race finished");
    return 1;
  }
  const bool passed = Report(*manager, *watch, args.players);
  const auto stepUntil = [&](auto done, std::chrono::steady_clock::duration limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < until) {
      e.Step(kFrame);
      std::this_thread::sleep_for(frameWall);
    }
    return done();
  };
  // The final rows are made at the finish and fill in at their first frame step.
  stepUntil([&] { return race_test::FinalRowsFilled(args.players); }, std::chrono::seconds(2));
  Say(race_test::LiveRowsLine());
  Say(race_test::FinalRowsLine());
  client.SetLocalPlayerProperties({{kFinishedKey, true}});
  if (args.leaves) {
    // Only once everyone has finished, so that each of them still lists this car at its finish.
    if (!stepUntil(EveryoneFinished, kLinger)) Say("not everyone finished");
    client.LeaveRoom(false);
    stepUntil([&] { return !client.inRoom(); }, std::chrono::seconds(2));
    Say("left room");
    return passed ? 0 : 1;
  }
  // The others may still be racing; once the leaver's car has gone, the live list is still hidden.
  if (stepUntil([&] { return race_test::PlayerGone(args.players); }, kLinger)) Say(race_test::LiveRowsLine());
  return passed ? 0 : 1;
}
