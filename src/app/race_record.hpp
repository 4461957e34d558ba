#pragma once
// What the run's summary and report say about the race: the last race that ended (finished, or
// left by a quit or a restart), or, when none has, the race still running. A quit loads another
// scene, which may start a race of its own; the record keeps describing the one that was played.
// Watched every frame, since a left race's scorer is gone by the time the run ends; what it keeps
// each frame are plain values, made into the report's JSON only when the report is written.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/customization/KZ_ModApplier.hpp"
#include "platform/engine/engine.hpp"
#include "platform/localization/localization.hpp"

namespace app {

// One row of the ranking: online, a player of the room; offline, the player or a rival.
struct RankedRacer {
  localization::Words words;  // the racer's name in the tables' words, when it has one
  std::string nickname;       // otherwise the owner's nickname
  int place = 0;
  float subTotalPoints = 0;
  bool isLocal = false;
  // Rows of the live ranking; the final scores the players sent have neither.
  bool live = false;
  bool isRival = false;
  std::optional<KZ_ModApplier::Look> look;  // none for a car without an applier
};

struct RaceSnapshot {
  int sceneIndex = -1;     // the race's track scene
  std::string sceneName;
  std::string end;         // "finished", "left" (quit or restarted) or "running"
  std::string finishedBy;  // "timer", "stabilityAid", "finishLine", "disconnected"; "none" unless finished
  int32_t coinsPaid = 0;
  float currentTimer = 0;
  float totalDriftPoints = 0;
  float currentDriftPoints = 0;
  float totalDriftCoins = 0;
  float currentDriftCoins = 0;
  float totalDriftDistance = 0;
  std::vector<RankedRacer> players;  // the ranking, in order
};

class RaceRecord final : public engine::Module {
 public:
  explicit RaceRecord(engine::Engine& e);
  ~RaceRecord() override;
  RaceRecord(const RaceRecord&) = delete;
  RaceRecord& operator=(const RaceRecord&) = delete;

  // The race to describe; none when no race has spawned its car in this run.
  const RaceSnapshot* Described() const;

  void Present() override;

 private:
  void SceneChanged();

  engine::Engine& engine_;
  std::optional<RaceSnapshot> current_;  // the active scene's race, as last seen
  std::optional<RaceSnapshot> ended_;    // the last race that ended
  engine::SubscriptionId finishedId_ = 0;
  engine::SubscriptionId sceneId_ = 0;
};

// The snapshot as the report's "race" object; a run with no race gives zeros and "end": "none".
nlohmann::json RaceJson(const RaceSnapshot* race);
// The ranking as the report's "players" array, the names in the language shown.
nlohmann::json PlayersJson(const RaceSnapshot* race);

}  // namespace app
