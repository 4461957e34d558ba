#pragma once
// The one controller of a track scene. When created it decides between an offline and an online
// race; at its first frame it puts the selected car on the track; one physics step later the race
// starts. It runs the timer, finishes the race (timer out, a broken stability aid, or a finish line
// calling FinishRace) and pays the race's whole coins into the profile, and offers pause, restart
// and quit to the HUD. Online it also keeps every player's scorer, registered through the buffered
// remote call "NetworkPlayerSpawned" on its own network view, ranked by points every frame. Each
// player's final score travels reliably ("NetworkPlayerFinished") when their race ends, so every
// player ranks the same finished scores. The finish line ends every player's race: one whose race
// ended at the line says so with its final score, and the others' races end at the line then (if
// their copy of its car has not crossed their line already). A relay lost for good ends the race
// ("disconnected").
//
// Offline the race can have rivals (the stored choice, or --rivals), each the player's car in a look
// of its own driven by the autopilot with a skill of its own. They race and score as the player does,
// are ranked with the player as online players are, and end the race at the finish line as any car
// does; they are paid nothing.
//
// Its network view must be on the same object (a scene view with a fixed id).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/network/network.hpp"
#include "platform/vehicle/vehicle.hpp"

class KZ_PlayerManager;

// How a race ended; Running until it has.
enum class RaceEnd {
  Running = 0,
  Timer,
  StabilityAid,
  FinishLine,      // a car crossed the finish line, here or (online) in another player's race
  LostConnection,  // the relay was lost for good
};

enum class GameType {
  CountDown = 0,  // currentTimer counts down from targetTime; the race ends at 0
  FreeRide = 1,   // currentTimer is held at -1; the race ends by a broken car or a finish line
};

class KZ_GameplayManager : public engine::Component,
                           public engine::SceneSingleton<KZ_GameplayManager>,
                           public network::RpcReceiver,
                           public network::ConnectionCallbacks,
                           public network::LobbyCallbacks,
                           public network::MatchmakingCallbacks {
 public:
  // The remote calls on the manager's own view that announce a player's car and its final score.
  static constexpr std::string_view kSpawnedCall = "NetworkPlayerSpawned";
  static constexpr std::string_view kFinishedCall = "NetworkPlayerFinished";

  using onPlayerSpawned = engine::Event<KZ_PlayerManager*>;
  using onRaceStarted = engine::Event<>;
  using onRaceFinished = engine::Event<KZ_PlayerManager*>;
  using onRacePaused = engine::Event<bool>;
  using onCountdown = engine::Event<int>;
  using onRaceCallRefused = engine::Event<std::string_view, std::string_view>;
  // The local car's scorer exists (null only when its template carries none, which is logged).
  static inline onPlayerSpawned OnPlayerSpawned;
  static inline onRaceStarted OnRaceStarted;
  // With the local car's scorer (null as above).
  static inline onRaceFinished OnRaceFinished;
  // With the new pause state.
  static inline onRacePaused OnRacePaused;
  // Each beat of the start countdown: the seconds left (3, 2, 1), then 0 for GO just before
  // OnRaceStarted. Not raised when the race starts after one physics step.
  static inline onCountdown OnCountdown;
  // The relay would not take this race's "NetworkPlayerSpawned" or "NetworkPlayerFinished" (the
  // call's name, then the relay's reason): the other players do not rank this one. The message
  // line has said so.
  static inline onRaceCallRefused OnRaceCallRefused;

  // For the whole run, set by the app: seconds of countdown before the controls come on; 0 starts
  // the race one physics step after the spawn (headless runs and tests).
  static inline int startCountdown = 0;
  // For the whole run, set by the app's developer flag: the catalogue car to race instead of the
  // stored one. It is never stored, neither as selected nor as owned.
  static inline std::optional<int32_t> developerCar;
  // For the whole run, set by the app's --rivals: how many rivals an offline race has, instead of
  // the stored choice.
  static inline std::optional<int> rivalsThisRun;

  // Set with the scene. A missing spawn point puts the car at the scene's origin.
  std::vector<engine::Handle<engine::GameObject>> spawnPoints;
  bool offlineMode = false;  // from the stored "Multiplayer", at creation
  GameType gameType = GameType::CountDown;
  bool raceStarted = false;
  float targetTime = 100;    // s, the length of a CountDown race
  float currentTimer = 0;    // s left; -1 throughout a FreeRide race
  float speedLimit = 35;     // km/h: slower slides do not score
  float defSpeedLimit = 35;  // the scene's own speedLimit, restored when a no-drift zone is left
  bool isNight = false;      // the car's low-beam headlights go on after spawning
  // Online: every registered scorer, ranked by SubTotalPoints during the race, and the same by
  // the scorer's network view id. Cars that have gone are dropped. Offline with rivals: the player's
  // scorer and the rivals', by their spawn point; without rivals, nobody.
  std::vector<engine::Handle<KZ_PlayerManager>> allNetworkPlayersInOrder;
  std::map<int32_t, engine::Handle<KZ_PlayerManager>> allNetworkPlayers;
  // Online: the final score of every player whose race has ended, by actor number; kept when they
  // leave, so that the final ranking is the same for everyone.
  struct FinalScore {
    std::string nickname;
    float points = 0;
  };
  std::map<int32_t, FinalScore> finalScores;

  // The local player's car, once spawned.
  vehicle::VehicleController* currentPlayerCar() const { return currentPlayerCar_.get(); }
  // Offline: the rivals' cars, once spawned, in the order of their spawn points.
  const std::vector<engine::Handle<vehicle::VehicleController>>& rivalCars() const { return rivals_; }
  bool paused() const { return paused_; }
  RaceEnd raceEnd() const { return raceEnd_; }
  // The finished players, best first (ties by actor number), as every player of the room ranks them.
  std::vector<std::pair<int32_t, FinalScore>> FinalRanking() const;
  // The whole drift coins paid into the profile at the finish; 0 until then.
  int32_t coinsPaid() const { return coinsPaid_; }

  // Ends a running race for `why`: raceStarted is cleared, then FinishRace runs. A race that is not
  // running is left as it is.
  void EndRace(RaceEnd why);
  void FinishRace();
  void Pause();
  void Quit();
  void Restart();
  // The target of "NetworkPlayerSpawned": registers the scorer on the view `viewID` once.
  void NetworkPlayerSpawned(int32_t viewID);
  // The target of "NetworkPlayerFinished": the sender's final score, for the car on view `viewID`,
  // and whether the sender's race ended at the finish line (then this one ends there too). Counted
  // only from the owner of a registered car, within what that car's stream allows.
  void NetworkPlayerFinished(int32_t viewID, float points, bool atFinishLine, const network::MessageInfo& info);

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnStarted() override;
  void OnFrame() override;
  void OnLeftRoom() override;
  void OnLeftLobby() override;
  void OnDisconnected(network::DisconnectCause cause) override;
  void OnReconnecting(network::DisconnectCause cause) override;
  void OnReconnected() override;
  void OnRpcRefused(std::string_view method, network::ErrorCode code, std::string_view why) override;

 private:
  void StartGame();
  void SpawnPlayer();
  void SpawnPlayerOffline();
  // Offline: the stored number of rivals, each on a spawn point of its own behind the player.
  void SpawnRivals(const engine::Template& car);
  // Enters the scorer in the registry under `key` and at the end of the ranking.
  void Register(int32_t key, KZ_PlayerManager& scorer);
  engine::Routine StartRace();
  engine::Routine LoadStats();
  // Ranks by descending SubTotalPoints: -1 when p1 has more, 0 when equal, 1 when fewer.
  static int SortByTotalPoints(const KZ_PlayerManager& p1, const KZ_PlayerManager& p2);

  // The catalogue's template of the stored car, or null when there is no catalogue.
  const engine::Template* SelectedCar();
  engine::Transform* SpawnPoint(size_t index) const;
  KZ_PlayerManager* PlayerScorer() const;
  void Spawned(KZ_PlayerManager* scorer);
  void RankPlayers();
  void ReturnToMenu();
  void SendFinalScore(const KZ_PlayerManager& scorer);
  void FinishAtTheLine();
  // Why the final score `points` claimed by actor `sender` for the car on view `viewID` does not
  // count; empty when it does.
  std::string RefusedFinal(int32_t viewID, float points, int32_t sender) const;
  engine::Routine BackToLobbyAfterLoss();

  engine::Handle<vehicle::VehicleController> currentPlayerCar_;
  std::vector<engine::Handle<vehicle::VehicleController>> rivals_;
  int32_t selectedPlayerCarIndex_ = 0;
  bool paused_ = false;
  bool paid_ = false;
  int32_t coinsPaid_ = 0;
  bool quitting_ = false;
  bool listening_ = false;
  bool lostConnection_ = false;
  bool finalScorePending_ = false;
  RaceEnd raceEnd_ = RaceEnd::Running;
  // Another player finished at the line before this race started (a buffered call replayed to a
  // late joiner): this race ends there as soon as it starts.
  bool lineFinishHeard_ = false;
};
