/*
 * Keeps plain-value snapshots of races and turns the one to describe into JSON. Present refreshes
 * current_ while a race has a player car, and the race-finished event rewrites it with end
 * "finished"; after that only the ranking can still change, when final scores arrive in a room. A
 * scene change moves current_ to ended_, where a race started by the next scene cannot overwrite
 * it until the scene changes again. RaceJson and PlayersJson work from a snapshot alone, so the
 * race itself may be gone by then.
 */
#include "app/race_record.hpp"

#include "game/hud/network_player_row.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "platform/network/network.hpp"

namespace app {
namespace {

// Null while the race has no player car, or when that car has no scorer; Snap then writes zeros
// for the drift values.
KZ_PlayerManager* LocalScorer(const KZ_GameplayManager& race) {
  vehicle::VehicleController* car = race.currentPlayerCar();
  return car ? car->GetComponent<KZ_PlayerManager>() : nullptr;
}

// There is no default case, so compilers that check enum switches can point out a RaceEnd value
// added later; unhandled, it would read as "none".
std::string FinishedBy(const KZ_GameplayManager& race) {
  switch (race.raceEnd()) {
    case RaceEnd::Running:
      break;
    case RaceEnd::Timer:
      return "timer";
    case RaceEnd::StabilityAid:
      return "stabilityAid";
    case RaceEnd::FinishLine:
      return "finishLine";
    case RaceEnd::LostConnection:
      return "disconnected";
  }
  return "none";
}

// Online, the room's players; offline, the player and the rivals. Written over the rows of the last
// frame, so a steady ranking allocates nothing.
void Rank(const KZ_GameplayManager& race, std::vector<RankedRacer>& players) {
  // `row` counts the rows written and `place` the positions passed, and the two part at an empty
  // entry: for A, empty, B the rows are A with place 1 and B with place 3.
  size_t row = 0;
  int place = 0;
  for (const auto& scorer : race.allNetworkPlayersInOrder) {
    ++place;
    if (!scorer) continue;
    if (row == players.size()) players.emplace_back();
    // The row may still hold another racer from the last frame, so all its fields must be assigned
    // below, the empty ones too.
    RankedRacer& racer = players[row++];
    racer.words = scorer->racerName;
    const std::string* nickname = racer.words.key.empty() ? NetworkNickname(*scorer) : nullptr;
    if (nickname) {
      racer.nickname = *nickname;
    } else {
      racer.nickname.clear();
    }
    racer.place = place;
    racer.subTotalPoints = scorer->SubTotalPoints();
    racer.isLocal = IsLocalPlayer(*scorer);
    racer.live = true;
    racer.isRival = scorer->isRival;
    KZ_ModApplier* applier = scorer->ModApplier();
    racer.look = applier ? std::optional(applier->Shown()) : std::nullopt;
  }
  // Drops rows left over from a longer ranking: after five racers, then three, the last two go.
  players.resize(row);
}

// Online, once races have ended: the final scores every player of the room was sent, the same list on
// every machine whoever has left since.
void RankFinal(const KZ_GameplayManager& race, std::vector<RankedRacer>& players) {
  const int32_t me = network::Client().localPlayer().actorNumber;
  // Fresh rows keep their defaults, so `live` stays false and PlayersJson leaves out isRival and
  // look.
  players.clear();
  int place = 0;
  for (const auto& [actor, score] : race.FinalRanking()) {
    RankedRacer& racer = players.emplace_back();
    racer.nickname = score.nickname;
    racer.place = ++place;
    racer.subTotalPoints = score.points;
    racer.isLocal = actor == me;
  }
}

void Snap(const KZ_GameplayManager& race, const engine::Scene& scene, const char* end, RaceSnapshot& out) {
  const KZ_PlayerManager* scorer = LocalScorer(race);
  out.sceneIndex = scene.buildIndex();
  out.sceneName = scene.name();
  out.end = end;
  // Compares out.end, a string set just above; `end` itself is a char pointer, and == on it would
  // compare addresses.
  out.finishedBy = out.end == "finished" ? FinishedBy(race) : "none";
  out.coinsPaid = race.coinsPaid();
  out.currentTimer = race.currentTimer;
  out.totalDriftPoints = scorer ? scorer->totalDriftPoints : 0.0f;
  out.currentDriftPoints = scorer ? scorer->currentDriftPoints : 0.0f;
  out.totalDriftCoins = scorer ? scorer->totalDriftCoins : 0.0f;
  out.currentDriftCoins = scorer ? scorer->currentDriftCoins : 0.0f;
  out.totalDriftDistance = scorer ? scorer->totalDriftDistance : 0.0f;
  Rank(race, out.players);
}

nlohmann::json LookJson(const std::optional<KZ_ModApplier::Look>& look) {
  // Gives a JSON null, so a live row has its "look" key even without an applier.
  if (!look) return nullptr;
  return {{"spoiler", look->spoiler}, {"bumper", look->bumper},  {"neon", look->neon},
          {"siren", look->siren},     {"wheel", look->wheel},    {"decals", look->decals},
          {"paint", {look->paint.r, look->paint.g, look->paint.b}}};
}

}  // namespace

RaceRecord::RaceRecord(engine::Engine& e) : engine_(e) {
  // The race can finish before Present has seen it, so the snapshot is created here when there is
  // none yet.
  finishedId_ = KZ_GameplayManager::OnRaceFinished.Subscribe([this](KZ_PlayerManager*) {
    if (const KZ_GameplayManager* race = KZ_GameplayManager::Instance())
      Snap(*race, engine_.activeScene(), "finished", current_ ? *current_ : current_.emplace());
  });
  sceneId_ = e.activeSceneChanged.Subscribe([this](const engine::SceneRef&, const engine::SceneRef&) { SceneChanged(); });
}

// Both handlers capture `this`; one left subscribed would run on a destroyed record.
RaceRecord::~RaceRecord() {
  KZ_GameplayManager::OnRaceFinished.Unsubscribe(finishedId_);
  engine_.activeSceneChanged.Unsubscribe(sceneId_);
}

void RaceRecord::Present() {
  const KZ_GameplayManager* race = KZ_GameplayManager::Instance();
  // A finished race keeps what it showed at the finish, but for the final scores the others send as
  // their races end.
  if (current_ && current_->end == "finished") {
    if (race && !race->finalScores.empty() && network::Client().inRoom()) RankFinal(*race, current_->players);
    return;
  }
  // Waiting for the car keeps a scene without a race, or a race still spawning, from being
  // recorded.
  if (race && race->currentPlayerCar()) Snap(*race, engine_.activeScene(), "running", current_ ? *current_ : current_.emplace());
}

void RaceRecord::SceneChanged() {
  // A change between scenes without a race must not wipe the race kept in ended_.
  if (!current_) return;
  if (current_->end == "running") current_->end = "left";
  ended_ = std::move(current_);
  // A moved-from optional still holds a value; without the reset, an emptied snapshot would pass
  // for a race.
  current_.reset();
}

const RaceSnapshot* RaceRecord::Described() const {
  if (ended_) return &*ended_;
  return current_ ? &*current_ : nullptr;
}

nlohmann::json RaceJson(const RaceSnapshot* race) {
  // Stands in for a missing race: its numbers are the defaults, scene index -1 included, while the
  // two end texts are replaced by "none" below.
  const RaceSnapshot none;
  const RaceSnapshot& shown = race ? *race : none;
  return {{"coinsPaid", shown.coinsPaid},
          {"currentTimer", shown.currentTimer},
          {"totalDriftPoints", shown.totalDriftPoints},
          {"currentDriftPoints", shown.currentDriftPoints},
          {"totalDriftCoins", shown.totalDriftCoins},
          {"currentDriftCoins", shown.currentDriftCoins},
          {"totalDriftDistance", shown.totalDriftDistance},
          {"scene", {{"index", shown.sceneIndex}, {"name", shown.sceneName}}},
          {"end", race ? shown.end : "none"},
          {"finished", shown.end == "finished"},
          {"finishedBy", race ? shown.finishedBy : "none"}};
}

nlohmann::json PlayersJson(const RaceSnapshot* race) {
  nlohmann::json players = nlohmann::json::array();
  if (!race) return players;
  auto& words = engine::Engine::Current().Get<localization::Localization>();
  for (const RankedRacer& racer : race->players) {
    nlohmann::json row = {{"nickname", racer.words.key.empty() ? racer.nickname : words.Get(racer.words)},
                          {"place", racer.place},
                          {"subTotalPoints", racer.subTotalPoints},
                          {"isLocal", racer.isLocal}};
    if (racer.live) {
      row["isRival"] = racer.isRival;
      row["look"] = LookJson(racer.look);
    }
    players.push_back(std::move(row));
  }
  return players;
}

}  // namespace app
