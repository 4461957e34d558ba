/*
 * Feeds the race HUD along three paths: the race's events switch panels and write totals, OnFrame
 * adds rows and tags for newly registered scorers, and OnLateFrame copies the local scorer's
 * running figures into labels and bars. The spawn event has to arrive before the late pass can
 * draw anything, since it stores the scorer that pass reads. The finish event sets a flag under
 * which OnFrame keeps adding final rows until the next race start clears it. Rows and tags are
 * only created and given a scorer here; after that they update themselves.
 */
#include "game/hud/KZ_UICanvasManager.hpp"

#include <string>

#include "game/hud/KZ_PlayerNameTag.hpp"
#include "game/hud/KZ_UI_NetworkPlayerEndScore.hpp"
#include "game/hud/KZ_UI_NetworkPlayerScore.hpp"
#include "game/hud/hud_texts.hpp"
#include "game/hud/label_text.hpp"
#include "game/hud/network_player_row.hpp"
#include "game/hud/number_text.hpp"
#include "game/hud/race_timer_text.hpp"
#include "game/message_names.hpp"
#include "game/profile/KZ_API.hpp"
#include "game/profile/KZ_Settings.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "game/race/drift_multiplier.hpp"
#include "platform/localization/localization.hpp"

namespace {

void ShowAll(const std::vector<engine::Handle<engine::Text>>& labels, const std::string& text) {
  for (const auto& label : labels) ShowText(label.get(), text);
}

void ShowAll(const std::vector<engine::Handle<engine::Text>>& labels, const localization::Words& words) {
  for (const auto& label : labels) localization::Show(label.get(), words);
}

// A handle that yields no object is skipped, which is what lets the optional panels stay unset.
void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* go = object.get()) go->SetActive(shown);
}

// What the game-over panel shows of a race: the total, the coins and the drift distance.
struct RaceResult {
  float points = 0, coins = 0, distance = 0;
};

RaceResult ResultOf(const KZ_PlayerManager* p) {
  // A car without a scorer scored nothing.
  if (!p) return {};
  // The subtotals count the slide in progress as well, unlike the banked totalDriftPoints of the
  // live rows.
  return {p->SubTotalPoints(), p->SubTotalCoins(), p->totalDriftDistance};
}

// Whom a row or tag shows, and giving it its player.
const KZ_PlayerManager* Shown(const KZ_UI_NetworkPlayerScore& row) { return row.player.get(); }
const KZ_PlayerManager* Shown(const KZ_UI_NetworkPlayerEndScore& row) { return row.player.get(); }
const KZ_PlayerManager* Shown(const KZ_PlayerNameTag& tag) { return tag.player(); }
void Assign(KZ_UI_NetworkPlayerScore& row, KZ_PlayerManager* p) { row.player = p; }
void Assign(KZ_UI_NetworkPlayerEndScore& row, KZ_PlayerManager* p) { row.player = p; }
// These overloads let AddMissingRows treat all three kinds alike: the rows expose their handle,
// while the tag keeps its own private and takes its player through Initialize.
void Assign(KZ_PlayerNameTag& tag, KZ_PlayerManager* p) { tag.Initialize(p); }

// The component `Row` of a fresh copy of `prefab` under `parent`; null when the template has none,
// which is reported once: the template is dropped so that later frames do not retry it.
template <class Row>
Row* MakeRow(engine::Engine& e, std::shared_ptr<const engine::Template>& prefab, engine::Transform* parent,
             const char* what) {
  engine::GameObject& made = e.Instantiate(*prefab, {}, {}, parent);
  if (Row* row = made.GetComponent<Row>()) return row;
  engine::Log().Error("KZ_UICanvasManager: the " + std::string(what) + " template '" + prefab->name() +
                      "' carries no " + what + " component; no more are made");
  e.Destroy(&made);
  // `prefab` refers to the HUD's own member, not to a copy, so clearing it here is what makes the
  // failure last beyond this call.
  prefab = nullptr;
  return nullptr;
}

// For each registered scorer that `wanted` picks and no row shows yet, in the registry's order, a
// row made from `prefab` under `parent`.
template <class Row, class Wanted>
void AddMissingRows(engine::Engine& e, std::shared_ptr<const engine::Template>& prefab,
                    const engine::Handle<engine::GameObject>& parent, std::vector<engine::Handle<Row>>& rows,
                    const char* what, Wanted wanted) {
  const KZ_GameplayManager* manager = KZ_GameplayManager::Instance();
  if (!manager) return;
  for (const auto& [viewId, registered] : manager->allNetworkPlayers) {
    KZ_PlayerManager* scorer = registered.get();
    // Tested on each pass rather than once before the loop, since MakeRow may clear the template
    // midway. With four players and a bad template, the first pass logs the error and the second
    // returns here, so one error is written and not four. It also covers an optional template that
    // was never set.
    if (!prefab) return;
    if (!scorer || !wanted(*scorer)) continue;
    bool shown = false;
    // The handle is tested before Shown reads through it: a row that has been destroyed counts as
    // no row, so a scorer that is wanted again gets a new one. The match is by scorer, which keeps
    // repeated calls from adding a second row for the same car.
    for (const auto& row : rows) shown = shown || (row && Shown(*row) == scorer);
    if (shown) continue;
    if (Row* row = MakeRow<Row>(e, prefab, parent ? &parent->transform() : nullptr, what)) {
      Assign(*row, scorer);
      rows.emplace_back(row);
    }
  }
}

constexpr auto kEveryPlayer = [](const KZ_PlayerManager&) { return true; };
// The final row removes itself on this same -1, so the two tests must agree; otherwise a row would
// be made and destroyed over and over.
constexpr auto kRankedPlayers = [](const KZ_PlayerManager& scorer) { return RankIndex(scorer) != -1; };

}  // namespace

// --- creation and the race's events ----------------------------------------------------------------

void KZ_UICanvasManager::OnCreated() {
  canvas_ = GetComponent<engine::Canvas>();
  // Only the canvas is switched off, not the HUD's object: this component must stay enabled to
  // hear the start event that shows the canvas again.
  if (engine::Canvas* canvas = canvas_.get())
    canvas->setEnabled(false);
  else
    engine::Log().Error("KZ_UICanvasManager on '" + objectName() + "' has no canvas to hide and show");
  SetShown(gamePlayPanel, false);
  settings_ = KZ_Settings::Instance();
}

void KZ_UICanvasManager::OnEnabled() {
  KZ_GameplayManager::OnPlayerSpawned.Subscribe(this, &KZ_UICanvasManager::GameplayManager_OnPlayerSpawned);
  KZ_GameplayManager::OnRaceStarted.Subscribe(this, &KZ_UICanvasManager::GameplayManager_OnRaceStarted);
  KZ_GameplayManager::OnRaceFinished.Subscribe(this, &KZ_UICanvasManager::GameplayManager_OnRaceFinished);
  KZ_GameplayManager::OnRacePaused.Subscribe(this, &KZ_UICanvasManager::GameplayManager_OnRacePaused);
  KZ_PlayerManager::OnDriftScoreAchieved.Subscribe(this, &KZ_UICanvasManager::PlayerManager_OnScoreAchieved);
  // Offline the list stays empty: nobody registers.
  SetShown(multiplayerPanel, true);
}

// Mirrors OnEnabled subscription for subscription. An event added to one must be added to the
// other, or it would go on calling a HUD that is disabled or gone.
void KZ_UICanvasManager::OnDisabled() {
  KZ_GameplayManager::OnPlayerSpawned.Unsubscribe(this, &KZ_UICanvasManager::GameplayManager_OnPlayerSpawned);
  KZ_GameplayManager::OnRaceStarted.Unsubscribe(this, &KZ_UICanvasManager::GameplayManager_OnRaceStarted);
  KZ_GameplayManager::OnRaceFinished.Unsubscribe(this, &KZ_UICanvasManager::GameplayManager_OnRaceFinished);
  KZ_GameplayManager::OnRacePaused.Unsubscribe(this, &KZ_UICanvasManager::GameplayManager_OnRacePaused);
  KZ_PlayerManager::OnDriftScoreAchieved.Unsubscribe(this,
                                                     &KZ_UICanvasManager::PlayerManager_OnScoreAchieved);
}

// The late pass reads all of its slide figures from this scorer, and the name tags use it to leave
// out the local car.
void KZ_UICanvasManager::GameplayManager_OnPlayerSpawned(KZ_PlayerManager* Player) { player_ = Player; }

void KZ_UICanvasManager::GameplayManager_OnRaceStarted() {
  if (engine::Canvas* canvas = canvas_.get()) canvas->setEnabled(true);
  SetShown(gamePlayPanel, true);
  SetShown(gameOverPanel, false);
  finished_ = false;
}

void KZ_UICanvasManager::GameplayManager_OnRacePaused(bool state) { SetShown(optionsPanel, state); }

void KZ_UICanvasManager::PlayerManager_OnScoreAchieved(KZ_PlayerManager* Player) {
  if (!Player) return;
  SetShown(totalPointsPanel, true);
  // Playing the state the animator is already in spares the code from knowing any state's name.
  if (engine::GameObject* popUp = totalPointsPanel.get())
    if (auto* animator = popUp->GetComponent<engine::Animator>()) animator->Play(animator->currentState());
  // The labels get the race's total so far, not the points of the slide just banked. The finish
  // handler writes its total to the same list.
  ShowAll(totalPointsText, FormatF0(ResultOf(Player).points));
}

void KZ_UICanvasManager::GameplayManager_OnRaceFinished(KZ_PlayerManager* Player) {
  finished_ = true;
  SetShown(gamePlayPanel, false);
  // The final rows stand alone: the live rows would repeat them, one frame behind.
  SetShown(multiplayerPanel, false);
  SetShown(gameOverPanel, true);
  const RaceResult result = ResultOf(Player);
  ShowAll(totalPointsText, FormatF0(result.points));
  ShowAll(totalAwardText, FormatCoins(result.coins));
  ShowAll(totalDriftDistanceText, localization::Words{texts::kMetres, {FormatF0(result.distance)}});
  // The labels hold their final values before the counters read them as their targets.
  if (engine::GameObject* panel = gameOverPanel.get()) {
    panel->BroadcastMessage(messages::kAnimate);
    panel->BroadcastMessage(messages::kGetNumber);
  }
  // Called here as well as from OnFrame, so the first final rows are made together with the panel
  // and not a frame later.
  ListNetworkPlayersEndRace();
}

void KZ_UICanvasManager::Restart() {
  if (KZ_GameplayManager* manager = KZ_GameplayManager::Instance()) manager->Restart();
}

void KZ_UICanvasManager::Quit() {
  if (KZ_GameplayManager* manager = KZ_GameplayManager::Instance()) manager->Quit();
}

// --- every frame -----------------------------------------------------------------------------------

void KZ_UICanvasManager::OnFrame() {
  CheckNetworkPlayers();
  if (finished_) ListNetworkPlayersEndRace();
}

// Runs every frame because players can register at any time; once each has a row and a tag, a pass
// only compares and makes nothing.
void KZ_UICanvasManager::CheckNetworkPlayers() {
  AddMissingRows(engine(), networkPlayerScorePrefab, networkPlayerScoreContent, allNetworkPlayerScores_,
                 "live score row", kEveryPlayer);
  // Tags go over the other players' cars only: the local player knows where their own car is.
  const auto otherPlayers = [this](const KZ_PlayerManager& scorer) {
    // Either test is enough to mark the local car. Before the spawn event player_ is null and
    // excludes nobody, so IsLocalPlayer alone has to keep a tag off it.
    return &scorer != player_.get() && !IsLocalPlayer(scorer);
  };
  AddMissingRows(engine(), playerNameTagPrefab, playerNameTagContent, allPlayerNameTags_, "name tag",
                 otherPlayers);
}

// Also every frame after the finish: a player whose final score arrives later is ranked again.
void KZ_UICanvasManager::ListNetworkPlayersEndRace() {
  AddMissingRows(engine(), networkPlayerEndScorePrefab, networkPlayerEndScoreContent,
                 allNetworkPlayerEndScores_, "final score row", kRankedPlayers);
}

// Falls back to the defaults when OnCreated found no settings, so callers get a usable time either
// way.
float KZ_UICanvasManager::DriftTime() const {
  return (settings_ ? *settings_ : KZ_Settings::Defaults()).driftTime;
}

// Without a scorer nothing below runs, the timer and the nitro gauge included, and the labels keep
// what they last held.
void KZ_UICanvasManager::OnLateFrame() {
  const KZ_PlayerManager* p = player_.get();
  if (!p) return;
  ShowText(currentPoints.get(), FormatF0(p->currentDriftPoints));
  ShowText(currentCoins.get(), FormatF0(p->totalDriftCoins));
  localization::Show(currentMP.get(), {texts::kMultiplier, {std::to_string(p->currentMP)}});
  ShowText(totalDiamonds.get(), std::to_string(KZ_API::GetDiamond()));

  const float driftTime = DriftTime();
  // With no build-up time every slide fills the bar at once.
  const float fill = driftTime > 0 ? p->totalDriftTime / driftTime : (p->totalDriftTime > 0 ? 1.0f : 0.0f);
  // The clamp matters once the slide outlasts the build-up: with a drift time of 2, a slide of 0.5
  // fills 0.25, and one of 3 gives 1.5 and is held at 1.
  if (engine::Slider* slider = comboSlider.get()) slider->setValue(engine::Clamp01(fill));
  // Strictly greater, so the points appear just after the bar is full, and with a drift time of 0
  // they stay hidden until a slide has begun.
  SetShown(currentPointsPanel, p->totalDriftTime > driftTime);

  const NextMultiplier next = NextMultiplierFor(p->currentDriftPoints);
  if (engine::Slider* slider = multiplierSlider.get()) slider->setValue(engine::Clamp01(next.fill));
  // A next multiplier of 0 or less means there is no further step, and the caption changes to the
  // top one.
  localization::Show(nextMultiplier.get(), next.multiplier > 0
                                               ? localization::Words{texts::kNextMultiplier, {std::to_string(next.multiplier)}}
                                               : localization::Words{texts::kTopMultiplier});

  if (const KZ_GameplayManager* manager = KZ_GameplayManager::Instance()) {
    ShowText(countDown.get(), FormatRaceTimer(manager->currentTimer));
    SetShown(freeRideCaption, manager->gameType == GameType::FreeRide);
    const vehicle::VehicleController* car = manager->currentPlayerCar();
    // True only when there is a car, which is what allows the gauge below to read through `car`
    // after testing `nitro` alone. A capacity of 0 shows an empty gauge instead of dividing by it;
    // 3 left of 12 shows 0.25.
    const bool nitro = car && car->nitroEnabled;
    SetShown(nitroPanel, nitro);
    if (engine::Slider* gauge = nitroGauge.get(); gauge && nitro)
      gauge->setValue(car->nitroCapacity > 0 ? engine::Clamp01(car->nitroLeft() / car->nitroCapacity) : 0.0f);
  }
}
