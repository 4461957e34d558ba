#include "app/race_record.hpp"

#include "game/customization/KZ_ModApplier.hpp"
#include "game/hud/network_player_row.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "platform/localization/localization.hpp"
#include "platform/network/network.hpp"

namespace app {
namespace {

KZ_PlayerManager* LocalScorer(const KZ_GameplayManager& race) {
  vehicle::VehicleController* car = race.currentPlayerCar();
  return car ? car->GetComponent<KZ_PlayerManager>() : nullptr;
}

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

// What the car shows of its modifications (nothing for a car without an applier).
nlohmann::json Look(KZ_PlayerManager& scorer) {
  KZ_ModApplier* applier = scorer.ModApplier();
  if (!applier) return nullptr;
  const KZ_ModApplier::Look shown = applier->Shown();
  return {{"spoiler", shown.spoiler}, {"bumper", shown.bumper},  {"neon", shown.neon},
          {"siren", shown.siren},     {"wheel", shown.wheel},    {"decals", shown.decals},
          {"paint", {shown.paint.r, shown.paint.g, shown.paint.b}}};
}

// What the rows call the racer, in the language shown.
std::string RacerName(const KZ_PlayerManager& scorer) {
  if (!scorer.racerName.key.empty())
    return engine::Engine::Current().Get<localization::Localization>().Get(scorer.racerName);
  const std::string* nickname = NetworkNickname(scorer);
  return nickname ? *nickname : std::string();
}

// Online, the room's players; offline, the player and the rivals.
nlohmann::json Ranking(const KZ_GameplayManager& race) {
  nlohmann::json players = nlohmann::json::array();
  int place = 0;
  for (const auto& scorer : race.allNetworkPlayersInOrder) {
    ++place;
    if (!scorer) continue;
    players.push_back({{"nickname", RacerName(*scorer)},
                       {"place", place},
                       {"subTotalPoints", scorer->SubTotalPoints()},
                       {"isLocal", IsLocalPlayer(*scorer)},
                       {"isRival", scorer->isRival},
                       {"look", Look(*scorer)}});
  }
  return players;
}

// Online, once races have ended: the final scores every player of the room was sent, the same list on
// every machine whoever has left since.
nlohmann::json FinalRanking(const KZ_GameplayManager& race) {
  const int32_t me = network::Client().localPlayer().actorNumber;
  nlohmann::json players = nlohmann::json::array();
  int place = 0;
  for (const auto& [actor, score] : race.FinalRanking()) {
    players.push_back({{"nickname", score.nickname},
                       {"place", ++place},
                       {"subTotalPoints", score.points},
                       {"isLocal", actor == me}});
  }
  return players;
}

RaceSnapshot Snapshot(const KZ_GameplayManager& race, const engine::Scene& scene, std::string end) {
  const KZ_PlayerManager* scorer = LocalScorer(race);
  RaceSnapshot out;
  out.scene = {{"index", scene.buildIndex()}, {"name", scene.name()}};
  out.finishedBy = end == "finished" ? FinishedBy(race) : "none";
  out.end = std::move(end);
  out.fields = {{"coinsPaid", race.coinsPaid()},
                {"currentTimer", race.currentTimer},
                {"totalDriftPoints", scorer ? scorer->totalDriftPoints : 0.0f},
                {"currentDriftPoints", scorer ? scorer->currentDriftPoints : 0.0f},
                {"totalDriftCoins", scorer ? scorer->totalDriftCoins : 0.0f},
                {"currentDriftCoins", scorer ? scorer->currentDriftCoins : 0.0f},
                {"totalDriftDistance", scorer ? scorer->totalDriftDistance : 0.0f}};
  out.players = Ranking(race);
  return out;
}

}  // namespace

RaceRecord::RaceRecord(engine::Engine& e) : engine_(e) {
  finishedId_ = KZ_GameplayManager::OnRaceFinished.Subscribe([this](KZ_PlayerManager*) {
    if (const KZ_GameplayManager* race = KZ_GameplayManager::Instance())
      current_ = Snapshot(*race, engine_.activeScene(), "finished");
  });
  sceneId_ = e.activeSceneChanged.Subscribe([this](const engine::SceneRef&, const engine::SceneRef&) { SceneChanged(); });
}

RaceRecord::~RaceRecord() {
  KZ_GameplayManager::OnRaceFinished.Unsubscribe(finishedId_);
  engine_.activeSceneChanged.Unsubscribe(sceneId_);
}

void RaceRecord::Present() {
  const KZ_GameplayManager* race = KZ_GameplayManager::Instance();
  // A finished race keeps what it showed at the finish, but for the final scores the others send as
  // their races end.
  if (current_ && current_->end == "finished") {
    if (race && !race->finalScores.empty() && network::Client().inRoom()) current_->players = FinalRanking(*race);
    return;
  }
  if (race && race->currentPlayerCar()) current_ = Snapshot(*race, engine_.activeScene(), "running");
}

void RaceRecord::SceneChanged() {
  if (!current_) return;
  if (current_->end == "running") current_->end = "left";
  ended_ = std::move(current_);
  current_.reset();
}

const RaceSnapshot* RaceRecord::Described() const {
  if (ended_) return &*ended_;
  return current_ ? &*current_ : nullptr;
}

nlohmann::json RaceJson(const RaceSnapshot* race) {
  nlohmann::json out = race ? race->fields : nlohmann::json{{"coinsPaid", 0}, {"currentTimer", 0.0f},
                                                            {"totalDriftPoints", 0.0f}, {"currentDriftPoints", 0.0f},
                                                            {"totalDriftCoins", 0.0f}, {"currentDriftCoins", 0.0f},
                                                            {"totalDriftDistance", 0.0f}};
  out["scene"] = race ? race->scene : nlohmann::json{{"index", -1}, {"name", ""}};
  out["end"] = race ? race->end : "none";
  out["finished"] = race && race->end == "finished";
  out["finishedBy"] = race ? race->finishedBy : "none";
  return out;
}

}  // namespace app
