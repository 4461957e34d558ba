#pragma once
// What the run's summary and report say about the race: the last race that ended (finished, or
// left by a quit or a restart), or, when none has, the race still running. A quit loads another
// scene, which may start a race of its own; the record keeps describing the one that was played.
// Watched every frame, since a left race's scorer is gone by the time the run ends.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.hpp"

namespace app {

struct RaceSnapshot {
  nlohmann::json scene;    // {"index", "name"} of the race's track scene
  std::string end;         // "finished", "left" (quit or restarted) or "running"
  std::string finishedBy;  // "timer", "stabilityAid", "finishLine", "disconnected"; "none" unless finished
  nlohmann::json fields;   // timer, points, coins, distance, coinsPaid
  nlohmann::json players;  // the online ranking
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

}  // namespace app
