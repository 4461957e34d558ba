/*
 * Runs one race from spawn to payout, online or offline. Creation decides the mode and, online
 * without a room, goes back to the lobby. StartGame spawns the cars and starts the countdown
 * routine, which sets raceStarted. While that flag is up, OnFrame runs the timer and ranks the
 * scorers; EndRace lowers it and calls FinishRace, which stops the scoring, pays the coins once
 * and raises OnRaceFinished. Online, two buffered calls carry each player's spawn and final points
 * and fill the tables that the rankings read.
 */
#include "game/race/KZ_GameplayManager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "game/hud/KZ_UIInformer.hpp"
#include "game/hud/hud_texts.hpp"
#include "game/options/stored_options.hpp"
#include "game/profile/KZ_API.hpp"
#include "game/profile/KZ_PlayerCars.hpp"
#include "game/profile/preference_keys.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "game/race/TriggerManagerV2.hpp"
#include "game/race/rivals.hpp"
#include "game/scene_indices.hpp"

namespace {

// How long the player reads why the race ended before a lost relay takes them to the lobby.
constexpr float kLostRelayReadingSeconds = 4;
constexpr const char* kCarFolder = "Player Cars/";
// The share of a rival's place beside spawn point 0 that is its lane across the road.
constexpr float kLaneShare = 0.85f;

// The whole coins of a race, towards zero, kept inside the balance's range.
int32_t WholeCoins(float coins) {
  // Done in double, which holds both int32 limits exactly; a float would round 2147483647 up to
  // 2147483648, which no longer fits the cast. 12.9 gives 12 and -3.7 gives -3.
  const double whole = std::trunc(static_cast<double>(coins));
  // NaN and infinity must be caught before the cast to an integer; they count as 0 coins.
  if (!std::isfinite(whole)) return 0;
  return static_cast<int32_t>(std::clamp(whole, double{std::numeric_limits<int32_t>::min()},
                                         double{std::numeric_limits<int32_t>::max()}));
}

}  // namespace

// --- creation and the scene's first frame ----------------------------------------------------------

void KZ_GameplayManager::OnCreated() {
  // A previous scene may have left the game paused.
  engine().time().setTimeScale(1);
  engine().Get<engine::AudioSystem>().setListenerPaused(false);
  defSpeedLimit = speedLimit;
  // A profile that never stored the choice races online. OnEnabled and StartGame both branch on
  // this flag.
  offlineMode = !vehicle::PreferenceHelper::GetBool(engine().preferences(), keys::kMultiplayer, true);
  RegisterRpc(std::string(kSpawnedCall),
              [this](int32_t viewID, const network::MessageInfo&) { NetworkPlayerSpawned(viewID); });
  RegisterRpc(std::string(kFinishedCall),
              [this](int32_t viewID, float points, bool atFinishLine, const network::MessageInfo& info) {
                NetworkPlayerFinished(viewID, points, atFinishLine, info);
              });
  if (offlineMode) return;

  const network::NetworkClient& client = network::Client();
  if (!client.isConnectedAndReady()) {
    engine::Log().Error("Not connected to the server! Returning back to the lobby...");
  } else if (client.inRoom()) {
    return;
  } else {
    engine::Log().Error("Not in a room! Returning back to the lobby...");
  }
  // Only an online race without a room gets here; the offline race and the one in a room have
  // returned above.
  engine().LoadScene(scenes::kLobby);
  setEnabled(false);
}

void KZ_GameplayManager::OnEnabled() {
  if (offlineMode) return;
  network::Client().AddCallbackTarget(*this);
  // Remembers that the target was added, so that OnDisabled removes it only after a matching
  // registration.
  listening_ = true;
}

void KZ_GameplayManager::OnDisabled() {
  if (!listening_) return;
  network::Client().RemoveCallbackTarget(*this);
  listening_ = false;
}

void KZ_GameplayManager::OnStarted() { StartGame(); }

void KZ_GameplayManager::StartGame() {
  currentTimer = targetTime;
  engine::Preferences& prefs = engine().preferences();
  // developerCar, when set, wins over the stored choice. The index is not checked here but in
  // SelectedCar, against the catalogue.
  selectedPlayerCarIndex_ = developerCar.value_or(prefs.GetInt(keys::kSelectedPlayerCarIndex, 0));
  engine().Get<engine::AudioSystem>().setListenerVolume(prefs.GetFloat(keys::kMasterVolume, 1));
  if (offlineMode) {
    SpawnPlayerOffline();
  } else {
    SpawnPlayer();
  }
  // Started after the spawn because the routine begins by taking control away from
  // currentPlayerCar_. It runs even if no car could be spawned.
  StartRoutine(StartRace());
}

// --- spawning ------------------------------------------------------------------------------------

const engine::Template* KZ_GameplayManager::SelectedCar() {
  const auto catalogue = KZ_PlayerCars::Instance();
  if (!catalogue || catalogue->playerCars.empty()) {
    engine::Log().Error(
        "KZ_GameplayManager: the car catalogue \"PlayerCars\" has no cars; no car is spawned");
    return nullptr;
  }
  const auto count = static_cast<int32_t>(catalogue->playerCars.size());
  if (selectedPlayerCarIndex_ < 0 || selectedPlayerCarIndex_ >= count) {
    engine::Log().Error("KZ_GameplayManager: the stored \"SelectedPlayerCarIndex\" " +
                        std::to_string(selectedPlayerCarIndex_) + " is outside the catalogue of " +
                        std::to_string(count) + " cars; spawning car 0");
    // Only the member is corrected. The preference keeps its value, so the same error is logged at
    // the next start until another car is stored.
    selectedPlayerCarIndex_ = 0;
  }
  // A record without a car gives null, and both spawn methods then return before OnPlayerSpawned
  // is raised.
  return catalogue->playerCars[static_cast<size_t>(selectedPlayerCarIndex_)].car.get();
}

engine::Transform* KZ_GameplayManager::SpawnPoint(size_t index) const {
  if (index < spawnPoints.size())
    if (engine::GameObject* point = spawnPoints[index].get()) return &point->transform();
  engine::Log().Error("KZ_GameplayManager on '" + objectName() + "': spawn point " + std::to_string(index) +
                      " is missing; the car starts at the scene's origin");
  return nullptr;
}

KZ_PlayerManager* KZ_GameplayManager::PlayerScorer() const {
  vehicle::VehicleController* car = currentPlayerCar_.get();
  return car ? car->GetComponent<KZ_PlayerManager>() : nullptr;
}

void KZ_GameplayManager::SpawnPlayer() {
  engine::Log().Info("Spawning player");
  const engine::Template* car = SelectedCar();
  if (!car) return;
  network::NetworkClient& client = network::Client();
  const int32_t lastPoint = std::max<int32_t>(0, static_cast<int32_t>(spawnPoints.size()) - 1);
  // The actor number picks the place, clamped to the list: with 4 points, actor 1 starts at point
  // 1 and actors 3 and up at point 3. With no points the index is 0, SpawnPoint logs the gap and
  // the car starts at the origin.
  const int32_t index = std::clamp(client.localPlayer().actorNumber, 0, lastPoint);
  const engine::Transform* point = SpawnPoint(static_cast<size_t>(index));
  const std::string path = kCarFolder + car->name();
  engine::GameObject* copy = client.Instantiate(path, point ? point->position() : engine::Vec3{},
                                                point ? point->rotation() : engine::Quat{}, 0, {});
  if (!copy) {
    engine::Log().Error("KZ_GameplayManager: the car \"" + path + "\" could not be network-instantiated");
    return;
  }
  currentPlayerCar_ = copy->GetComponent<vehicle::VehicleController>();
  if (!currentPlayerCar_)
    engine::Log().Error("KZ_GameplayManager: the car \"" + path + "\" has no vehicle controller");

  KZ_PlayerManager* scorer = PlayerScorer();
  network::NetworkView* carView = scorer ? scorer->GetComponent<network::NetworkView>() : nullptr;
  network::NetworkView* ownView = GetComponent<network::NetworkView>();
  if (carView && ownView) {
    // The player's own car is not registered here: it enters the registry through this call, in
    // NetworkPlayerSpawned, as the other players' cars do. Buffering lets those who join later
    // learn of it too.
    ownView->Rpc(kSpawnedCall, network::RpcTarget::AllBuffered, carView->viewId());
  } else if (scorer) {
    engine::Log().Error("KZ_GameplayManager: \"" + std::string(kSpawnedCall) + "\" not sent: " +
                        (ownView ? "the car's scorer" : "the manager") + " has no network view");
  }
  Spawned(scorer);
}

void KZ_GameplayManager::SpawnPlayerOffline() {
  engine::Log().Info("Spawning player");
  const engine::Template* car = SelectedCar();
  if (!car) return;
  const engine::Transform* point = SpawnPoint(0);
  currentPlayerCar_ = vehicle::SpawnVehicle(*car, point ? point->position() : engine::Vec3{},
                                            point ? point->rotation() : engine::Quat{}, true, true, true);
  // An offline car has nobody to synchronise with, so its network component is removed;
  // SpawnRivals does the same for each rival.
  if (vehicle::VehicleController* spawned = currentPlayerCar_.get())
    if (auto* sync = spawned->GetComponent<vehicle::VehicleNetworkSync>()) engine().Destroy(sync);
  // Rivals come before Spawned, so listeners of OnPlayerSpawned already find them in the registry.
  SpawnRivals(*car);
  Spawned(PlayerScorer());
}

void KZ_GameplayManager::SpawnRivals(const engine::Template& car) {
  // rivalsThisRun, when set, replaces the stored number, and may also be 0 for a race alone.
  const int wanted = rivalsThisRun.value_or(options::StoredRivals(engine().preferences()));
  KZ_PlayerManager* player = PlayerScorer();
  if (wanted <= 0 || !player) return;
  // Point 0 is the player's, so 5 points seat 4 rivals, and a wish for 6 is cut to 4 with an
  // error. With no points this is -1 and the loop below does not run.
  const int places = static_cast<int>(spawnPoints.size()) - 1;
  const int count = std::min(wanted, places);
  if (count < wanted)
    engine::Log().Error("KZ_GameplayManager on '" + objectName() + "': " + std::to_string(wanted) +
                        " rivals, but spawn points for " + std::to_string(std::max(places, 0)) + "; racing those");
  player->racerName = {texts::kYou};
  // Offline keys are grid places, 0 for the player and n for rival n, where online ones are view
  // ids. A race without rivals never gets here and leaves the registry empty.
  Register(0, *player);
  const engine::Transform* grid = SpawnPoint(0);
  for (int n = 1; n <= count; ++n) {
    // The lane is the place's sideways distance from point 0, measured along that point's right
    // direction and scaled by kLaneShare: 4 units to the right give 3.4, 4 to the left give -3.4.
    // If either point is missing, the lane is 0.
    const engine::Transform* point = SpawnPoint(static_cast<size_t>(n));
    // Each keeps the lane it starts in, a little in from the road's edge.
    const float lane = point && grid ? kLaneShare * Dot(point->position() - grid->position(), grid->right()) : 0;
    vehicle::VehicleController* rival = vehicle::SpawnVehicle(car, point ? point->position() : engine::Vec3{},
                                                              point ? point->rotation() : engine::Quat{}, false,
                                                              false, true);
    if (!rival) continue;
    if (auto* sync = rival->GetComponent<vehicle::VehicleNetworkSync>()) engine().Destroy(sync);
    KZ_PlayerManager* scorer = MakeRival(*rival, n, lane);
    if (!scorer) continue;
    // Reached only with a scorer. StartRace gives control to the cars in this list, so a rival
    // that MakeRival could not complete does not get it there.
    rivals_.emplace_back(rival);
    Register(n, *scorer);
  }
}

void KZ_GameplayManager::Register(int32_t key, KZ_PlayerManager& scorer) {
  allNetworkPlayers[key] = &scorer;
  // A provisional place at the end of the current order, counted from 0; RankPlayers replaces it
  // once the race runs.
  scorer.rank = static_cast<int>(allNetworkPlayersInOrder.size());
  allNetworkPlayersInOrder.emplace_back(&scorer);
}

void KZ_GameplayManager::Spawned(KZ_PlayerManager* scorer) {
  if (currentPlayerCar_ && !scorer)
    engine::Log().Error("KZ_GameplayManager: the car '" + currentPlayerCar_->objectName() +
                        "' has no KZ_PlayerManager; its drift points are not counted");
  // Raised even when the scorer is null, so listeners have to accept that.
  OnPlayerSpawned.Raise(scorer);
  StartRoutine(LoadStats());
}

// --- the race ------------------------------------------------------------------------------------

engine::Routine KZ_GameplayManager::StartRace() {
  engine::Log().Info("Race Started");
  // Holds the car still through the countdown; control comes back just before raceStarted is set.
  if (vehicle::VehicleController* car = currentPlayerCar_.get()) car->canControl = false;
  co_await engine::NextPhysicsStep{};
  // A startCountdown of 3 raises 3, 2 and 1 a second apart, then 0 as the race starts. A
  // startCountdown of 0 raises no count at all.
  for (int left = startCountdown; left > 0; --left) {
    OnCountdown.Raise(left);
    co_await engine::WaitSeconds{1};
  }
  if (startCountdown > 0) OnCountdown.Raise(0);
  OnRaceStarted.Raise();
  // Looked up again through the handle, because the car may have been destroyed during the waits.
  if (vehicle::VehicleController* car = currentPlayerCar_.get())
    vehicle::RegisterPlayerVehicle(*car, true, true);
  for (const auto& rival : rivals_)
    if (rival) rival->canControl = true;
  raceStarted = true;
  // A finish reported during the countdown could not end a race that had not begun. It was kept in
  // lineFinishHeard_ and takes effect here, once raceStarted allows EndRace to work.
  if (lineFinishHeard_) FinishAtTheLine();
}

engine::Routine KZ_GameplayManager::LoadStats() {
  co_await engine::NextPhysicsStep{};
  // The handle is read afresh after each wait, since the car can disappear in between. The
  // headlights are set one physics step after the stored car settings, so isNight has the last
  // word.
  if (vehicle::VehicleController* car = currentPlayerCar_.get()) vehicle::VehicleCustomizer::LoadStats(*car);
  co_await engine::NextPhysicsStep{};
  if (vehicle::VehicleController* car = currentPlayerCar_.get()) car->lowBeamHeadlights = isNight;
  for (const auto& rival : rivals_)
    if (rival) rival->lowBeamHeadlights = isNight;
}

void KZ_GameplayManager::OnFrame() {
  if (!raceStarted) return;
  if (gameType == GameType::FreeRide) {
    // Free ride has no time limit, so the timer stays at -1 and the check that ends the race is
    // skipped.
    currentTimer = -1;
  } else {
    currentTimer -= engine().time().deltaTime();
    // If the time runs out and the stability aid breaks in the same frame, the timer is the reason
    // kept: the second EndRace finds raceStarted already cleared.
    if (currentTimer <= 0) EndRace(RaceEnd::Timer);
  }
  const vehicle::VehicleController* car = currentPlayerCar_.get();
  if (car && car->stabilityAidBroken()) EndRace(RaceEnd::StabilityAid);
  // Still runs in the frame in which the race ended above. paid_ is set by then, so the rule for
  // absent players already applies to this last ranking.
  RankPlayers();
}

void KZ_GameplayManager::RankPlayers() {
  // Scorers that no longer exist go first, because the loops below use the remaining handles
  // without checking them.
  std::erase_if(allNetworkPlayers, [](const auto& entry) { return !entry.second; });
  // Clears every old place, so a scorer left out of the new order ends with -1 and not with a
  // stale rank.
  for (const auto& scorer : allNetworkPlayersInOrder)
    if (scorer) scorer->rank = -1;
  // Once an online race is over, a player who has gone without finishing is not ranked: the final
  // rows are the finished players, the same for everyone. Before, they keep their row, as they may
  // be back.
  allNetworkPlayersInOrder.clear();
  for (const auto& [viewID, scorer] : allNetworkPlayers) {
    const network::NetworkView* view = scorer->view();
    if (offlineMode || !paid_ || !view || view->isOwnerActive() || finalScores.contains(view->ownerActorNumber()))
      allNetworkPlayersInOrder.push_back(scorer);
  }
  // Equal points keep the view order, the same on every machine.
  std::stable_sort(allNetworkPlayersInOrder.begin(), allNetworkPlayersInOrder.end(),
                   [](const auto& a, const auto& b) { return SortByTotalPoints(*a, *b) < 0; });
  for (size_t i = 0; i < allNetworkPlayersInOrder.size(); ++i) allNetworkPlayersInOrder[i]->rank = static_cast<int>(i);
}

int KZ_GameplayManager::SortByTotalPoints(const KZ_PlayerManager& p1, const KZ_PlayerManager& p2) {
  // The operands are swapped so that more points sort first: 300 against 200 gives -1. Comparing
  // instead of returning the difference keeps a lead of 0.4 from being cut to 0.
  const float a = p2.SubTotalPoints(), b = p1.SubTotalPoints();
  return a < b ? -1 : (a > b ? 1 : 0);
}

void KZ_GameplayManager::EndRace(RaceEnd why) {
  if (!raceStarted) return;
  // Cleared before FinishRace, so an EndRace from a listener of OnRaceFinished does nothing and
  // the first reason stands.
  raceStarted = false;
  raceEnd_ = why;
  FinishRace();
}

void KZ_GameplayManager::FinishRace() {
  engine::Log().Info("Race Completed");
  if (vehicle::VehicleController* car = currentPlayerCar_.get()) car->canControl = false;
  KZ_PlayerManager* scorer = PlayerScorer();
  // Scoring stops before the totals are read, so the coins paid and the points sent belong to a
  // closed score.
  if (scorer) scorer->canScore = false;
  // The race is over for the rivals too.
  for (const auto& rival : rivals_) {
    if (!rival) continue;
    rival->canControl = false;
    if (auto* theirs = rival->GetComponent<KZ_PlayerManager>()) theirs->canScore = false;
  }
  // Every path that finishes clears raceStarted first; this keeps a stray second call from paying.
  if (paid_) return;
  // Set before the payment and the event, so a nested call cannot pay again. It also tells
  // RankPlayers and FinishAtTheLine that the race is over.
  paid_ = true;
  coinsPaid_ = scorer ? WholeCoins(scorer->SubTotalCoins()) : 0;
  if (scorer) KZ_API::AddCurrency(coinsPaid_);
  // OnDisconnected sets lostConnection_ before it ends the race, so a lost connection still pays
  // the coins but sends no score.
  if (!offlineMode && scorer && !lostConnection_) SendFinalScore(*scorer);
  OnRaceFinished.Raise(scorer);
}

// Reliable and buffered, unlike the score stream: every player, also one who comes back later, ranks
// the same final points. One that cannot leave now (the client is reconnecting) leaves once it is back.
void KZ_GameplayManager::SendFinalScore(const KZ_PlayerManager& scorer) {
  network::NetworkView* ownView = GetComponent<network::NetworkView>();
  const auto* carView = scorer.GetComponent<network::NetworkView>();
  // Stays true if a view is missing or the call could not be sent; OnReconnected then tries again.
  // The order of the tests matters, as Rpc is reached only when both views exist.
  finalScorePending_ = !ownView || !carView ||
                       !ownView->Rpc(kFinishedCall, network::RpcTarget::AllBuffered, carView->viewId(),
                                     scorer.SubTotalPoints(), raceEnd_ == RaceEnd::FinishLine);
}

// Another player's race ended at the finish line: this one ends as if a car had crossed the line
// here, whichever of the two (that player's word or its copy in the line) comes first.
void KZ_GameplayManager::FinishAtTheLine() {
  // Neither running nor paid means that the race has not started, so the news is kept for
  // StartRace.
  if (!raceStarted && !paid_) {
    lineFinishHeard_ = true;
    return;
  }
  lineFinishHeard_ = false;
  if (TriggerManagerV2* line = engine().FindFirst<TriggerManagerV2>()) line->FinishRace();
  // Does nothing if the line's FinishRace has already ended the race, and ends it in a scene that
  // has no TriggerManagerV2.
  EndRace(RaceEnd::FinishLine);
}

// --- the HUD's controls ----------------------------------------------------------------------------

void KZ_GameplayManager::Pause() {
  engine::Log().Info("Paused");
  paused_ = !paused_;
  // Only an offline race can stop time and sound. Online the others drive on, so the pause is just
  // the event, raised with the new state.
  if (offlineMode) {
    engine().time().setTimeScale(paused_ ? 0.0f : 1.0f);
    engine().Get<engine::AudioSystem>().setListenerPaused(paused_);
  }
  OnRacePaused.Raise(paused_);
}

void KZ_GameplayManager::Quit() {
  engine::Log().Info("Quitting");
  if (offlineMode) {
    engine().LoadScene(scenes::kMenu);
    return;
  }
  // Set before leaving, because the room's callbacks go to the menu only while this is true. A
  // room left for another reason is ignored there.
  quitting_ = true;
  // Not in a room any more (the connection dropped): nothing will report leaving it.
  if (!network::Client().LeaveRoom(true)) ReturnToMenu();
}

void KZ_GameplayManager::OnLeftRoom() {
  if (quitting_) ReturnToMenu();
}

void KZ_GameplayManager::OnLeftLobby() {
  if (quitting_) ReturnToMenu();
}

// --- the relay lost --------------------------------------------------------------------------------

void KZ_GameplayManager::OnReconnecting(network::DisconnectCause) {
  if (KZ_UIInformer* line = KZ_UIInformer::Instance.get()) line->Info({texts::kReconnecting});
}

void KZ_GameplayManager::OnReconnected() {
  if (KZ_UIInformer* line = KZ_UIInformer::Instance.get()) line->Info({texts::kReconnected});
  if (const KZ_PlayerManager* scorer = PlayerScorer(); scorer && finalScorePending_) SendFinalScore(*scorer);
}

void KZ_GameplayManager::OnDisconnected(network::DisconnectCause cause) {
  // A disconnect the client asked for, one during quitting and a repeated report are not treated
  // as a loss.
  if (cause == network::DisconnectCause::ClosedByClient || quitting_ || lostConnection_) return;
  lostConnection_ = true;
  const std::string why = network::Client().disconnectReason();
  engine::Log().Error("KZ_GameplayManager: the race ends: Connection lost: " + why);
  if (KZ_UIInformer* line = KZ_UIInformer::Instance.get()) line->Info({texts::kConnectionLost, {why}});
  // Without effect before the start or after the finish; the return to the lobby follows in either
  // case.
  EndRace(RaceEnd::LostConnection);
  StartRoutine(BackToLobbyAfterLoss());
}

engine::Routine KZ_GameplayManager::BackToLobbyAfterLoss() {
  // Unscaled, so the time scale cannot stretch or stop the wait.
  co_await engine::WaitUnscaledSeconds{kLostRelayReadingSeconds};
  engine().LoadScene(scenes::kLobby);
}

void KZ_GameplayManager::ReturnToMenu() {
  // Leaving can be reported by both the room and the lobby callback. Clearing the flag here makes
  // the second one do nothing.
  quitting_ = false;
  // If the network client does not take on the scene change, the menu is loaded locally.
  if (!network::Client().LoadLevel(scenes::kMenu)) engine().LoadScene(scenes::kMenu);
}

void KZ_GameplayManager::Restart() {
  engine::Log().Info("Restarting");
  engine().ReloadActiveScene();
}

// The relay keeps each player's spawn and finish in its own share of the room's buffer, so only a
// client that filled its share itself is refused; the player is told, and the run says so.
void KZ_GameplayManager::OnRpcRefused(std::string_view method, network::ErrorCode, std::string_view why) {
  const bool spawn = method == kSpawnedCall;
  // Refusals of calls other than the spawn and the finish are not this manager's to report.
  if (!spawn && method != kFinishedCall) return;
  engine::Log().Error("KZ_GameplayManager: the relay refused \"" + std::string(method) + "\": " + std::string(why) +
                      "; the other players do not rank this race");
  if (KZ_UIInformer* line = KZ_UIInformer::Instance.get())
    line->Info({spawn ? texts::kSpawnRefused : texts::kFinishRefused, {std::string(why)}});
  OnRaceCallRefused.Raise(method, why);
}

// --- the online registry ---------------------------------------------------------------------------

void KZ_GameplayManager::NetworkPlayerSpawned(int32_t viewID) {
  // A repeated call must not reach Register, which would append the same scorer to the order a
  // second time.
  if (allNetworkPlayers.contains(viewID)) return;
  network::NetworkView* view = network::NetworkView::Find(viewID);
  KZ_PlayerManager* scorer = view ? view->GetComponent<KZ_PlayerManager>() : nullptr;
  if (!scorer) {
    // A buffered call replayed after the car has gone, or a view without a scorer.
    engine::Log().Error("KZ_GameplayManager: \"" + std::string(kSpawnedCall) + "\" names view " +
                        std::to_string(viewID) +
                        (view ? ", which has no KZ_PlayerManager" : ", which does not exist") + "; ignored");
    return;
  }
  Register(viewID, *scorer);
}

void KZ_GameplayManager::NetworkPlayerFinished(int32_t viewID, float points, bool atFinishLine,
                                               const network::MessageInfo& info) {
  // Checked before anything is stored, so a refused message changes neither the scores nor the
  // race.
  const std::string refused = RefusedFinal(viewID, points, info.senderActor);
  if (!refused.empty()) {
    engine::Log().Error("KZ_GameplayManager: \"" + std::string(kFinishedCall) + "\" from actor " +
                        std::to_string(info.senderActor) + " " + refused + "; ignored");
    return;
  }
  // Kept by actor with a copy of the nickname, so the row outlasts the player's car. A later
  // accepted report from the same actor replaces it.
  finalScores[info.senderActor] = {info.sender ? info.sender->nickname : std::string(), points};
  // The lookup cannot fail, since RefusedFinal has just found this view in the registry.
  allNetworkPlayers.at(viewID)->SetFinalPoints(points);
  if (atFinishLine) FinishAtTheLine();
}

// A final score counts only from the owner of a racing car here (the relay stamps the sender), for
// that car, and only within what the car's stream makes possible: a member without a car, or one
// claiming more than it drove, ranks nowhere and ends nobody's race.
std::string KZ_GameplayManager::RefusedFinal(int32_t viewID, float points, int32_t sender) const {
  // Comes first because NaN compares false with everything and would upset both the limit check
  // and the sorting.
  if (!std::isfinite(points)) return "holds no number";
  const auto registered = allNetworkPlayers.find(viewID);
  const KZ_PlayerManager* scorer = registered != allNetworkPlayers.end() ? registered->second.get() : nullptr;
  const auto* view = scorer ? scorer->GetComponent<network::NetworkView>() : nullptr;
  if (!view) return "names view " + std::to_string(viewID) + ", which is no racing car here";
  if (view->ownerActorNumber() != sender)
    return "names the car of actor " + std::to_string(view->ownerActorNumber());
  if (!scorer->CouldFinishWith(points))
    return "claims " + std::to_string(points) + " points, beyond what its car's streamed " +
           std::to_string(scorer->SubTotalPoints()) + " allow";
  return {};
}

std::vector<std::pair<int32_t, KZ_GameplayManager::FinalScore>> KZ_GameplayManager::FinalRanking() const {
  // Sorts a copy and leaves finalScores as it is. Highest points come first, and equal ones keep
  // their order in finalScores: 300, 500, 300 becomes 500 and then the two 300s as they stood.
  std::vector<std::pair<int32_t, FinalScore>> ranking(finalScores.begin(), finalScores.end());
  std::stable_sort(ranking.begin(), ranking.end(),
                   [](const auto& a, const auto& b) { return a.second.points > b.second.points; });
  return ranking;
}
