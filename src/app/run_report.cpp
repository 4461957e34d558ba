#include "app/run_report.hpp"

#include <cstdio>
#include <fstream>

#include "game/customization/KZ_ModApplier.hpp"
#include "game/hud/network_player_row.hpp"
#include "game/profile/KZ_API.hpp"
#include "game/profile/preference_keys.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "game/race/KZ_PlayerManager.hpp"

namespace app {
namespace {

nlohmann::json Balances() { return {{keys::kCurrency, KZ_API::GetCurrency()}, {keys::kDiamond, KZ_API::GetDiamond()}}; }

KZ_PlayerManager* LocalScorer(const KZ_GameplayManager& race) {
  vehicle::VehicleController* car = race.currentPlayerCar();
  return car ? car->GetComponent<KZ_PlayerManager>() : nullptr;
}

// The manager checks the timer before the stability aid; anything else was a finish line's call.
std::string FinishedBy(const KZ_GameplayManager& race) {
  if (race.endedByLostConnection()) return "disconnected";
  if (race.gameType == GameType::CountDown && race.currentTimer <= 0) return "timer";
  const vehicle::VehicleController* car = race.currentPlayerCar();
  if (car && car->stabilityAidBroken()) return "stabilityAid";
  return "finishLine";
}

nlohmann::json RaceFields(const KZ_GameplayManager* race, bool finished, const std::string& finishedBy,
                          int32_t coinsPaid) {
  nlohmann::json out = {{"finished", finished}, {"finishedBy", finishedBy}, {"coinsPaid", coinsPaid}};
  const KZ_PlayerManager* scorer = race ? LocalScorer(*race) : nullptr;
  out["currentTimer"] = race ? race->currentTimer : 0.0f;
  out["totalDriftPoints"] = scorer ? scorer->totalDriftPoints : 0.0f;
  out["currentDriftPoints"] = scorer ? scorer->currentDriftPoints : 0.0f;
  out["totalDriftCoins"] = scorer ? scorer->totalDriftCoins : 0.0f;
  out["currentDriftCoins"] = scorer ? scorer->currentDriftCoins : 0.0f;
  out["totalDriftDistance"] = scorer ? scorer->totalDriftDistance : 0.0f;
  return out;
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

nlohmann::json Ranking(const KZ_GameplayManager* race) {
  nlohmann::json players = nlohmann::json::array();
  if (!race) return players;
  int place = 0;
  for (const auto& scorer : race->allNetworkPlayersInOrder) {
    ++place;
    if (!scorer) continue;
    const std::string* nickname = NetworkNickname(*scorer);
    players.push_back({{"nickname", nickname ? *nickname : std::string()},
                       {"place", place},
                       {"subTotalPoints", scorer->SubTotalPoints()},
                       {"isLocal", !scorer->IsRemoteCopy()},
                       {"look", Look(*scorer)}});
  }
  return players;
}

// Online: how far behind its newest state each other player's car is shown, now and at most.
nlohmann::json RemoteCars(engine::Engine& e) {
  nlohmann::json cars = nlohmann::json::array();
  for (const vehicle::VehicleNetworkSync* sync : e.FindAll<vehicle::VehicleNetworkSync>()) {
    if (!sync->isRemote()) continue;
    const auto* view = sync->GetComponent<network::NetworkView>();
    cars.push_back({{"viewId", view ? view->viewId() : 0},
                    {"interpolationDelay", sync->interpolationDelay()},
                    {"peakInterpolationDelay", sync->peakInterpolationDelay()}});
  }
  return cars;
}

// Online, once races have ended: the final scores every player of the room was sent, the same list on
// every machine whoever has left since.
nlohmann::json FinalRanking(const KZ_GameplayManager& race, int32_t localActor) {
  nlohmann::json players = nlohmann::json::array();
  int place = 0;
  for (const auto& [actor, score] : race.FinalRanking()) {
    players.push_back({{"nickname", score.nickname},
                       {"place", ++place},
                       {"subTotalPoints", score.points},
                       {"isLocal", actor == localActor}});
  }
  return players;
}

}  // namespace

RunReport::RunReport() : profileBefore_(Balances()), currencyAtStart_(KZ_API::GetCurrency()) {
  // Lines still reach wherever they went before; the report keeps a copy.
  previousSink_ = engine::Log().SetSink([this](engine::LogLevel level, std::string_view text) {
    log_.push_back({level, std::string(text)});
    if (previousSink_) {
      previousSink_(level, text);
    } else {
      engine::WriteLogLineToStderr(level, text);
    }
  });
  startedId_ = KZ_GameplayManager::OnRaceStarted.Subscribe([this] { RaceStarted(); });
  finishedId_ = KZ_GameplayManager::OnRaceFinished.Subscribe([this](KZ_PlayerManager*) { RaceFinished(); });
}

RunReport::~RunReport() {
  KZ_GameplayManager::OnRaceStarted.Unsubscribe(startedId_);
  KZ_GameplayManager::OnRaceFinished.Unsubscribe(finishedId_);
  engine::Log().SetSink(previousSink_);
}

void RunReport::RaceStarted() {
  currencyAtStart_ = KZ_API::GetCurrency();
  finishedRace_.reset();
  finishedPlayers_ = nlohmann::json::array();
}

void RunReport::RaceFinished() {
  const KZ_GameplayManager* race = KZ_GameplayManager::Instance();
  finishedRace_ = RaceFields(race, true, race ? FinishedBy(*race) : "finishLine",
                             KZ_API::GetCurrency() - currencyAtStart_);
  finishedPlayers_ = Ranking(race);
  localActor_ = network::Client().localPlayer().actorNumber;
}

nlohmann::json RunReport::Finish(engine::Engine& e) const {
  engine::Scene& scene = e.activeScene();
  const KZ_GameplayManager* race = KZ_GameplayManager::Instance();
  nlohmann::json players = finishedRace_ ? finishedPlayers_ : Ranking(race);
  if (finishedRace_ && race && !race->finalScores.empty()) players = FinalRanking(*race, localActor_);
  nlohmann::json log = nlohmann::json::array();
  for (const auto& line : log_) log.push_back({{"level", engine::LogLevelName(line.level)}, {"text", line.text}});
  return {{"scene", {{"index", scene.buildIndex()}, {"name", scene.name()}}},
          {"race", finishedRace_ ? *finishedRace_ : RaceFields(race, false, "none", 0)},
          {"players", players},
          {"profile", {{"before", profileBefore_}, {"after", Balances()}}},
          {"remoteCars", RemoteCars(e)},
          {"game", {{"frames", e.time().frameCount()}, {"time", e.time().time()}}},
          {"log", log}};
}

bool WriteReport(const std::string& path, const nlohmann::json& doc, std::string& error) {
  const std::string text = doc.dump(2) + "\n";
  if (path == "-") {
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
    return true;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out << text;
  if (!out) {
    error = "could not write the report to '" + path + "'";
    return false;
  }
  return true;
}

}  // namespace app
