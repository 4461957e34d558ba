#pragma once
// What a run did, gathered while it runs and written as one JSON document when it ends: the scene,
// the local race, the profile's balances before and after, the ranking and every log line.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.hpp"

namespace app {

class RunReport {
 public:
  // Reads the profile's balances now, so the engine and its preferences must exist.
  RunReport();
  ~RunReport();
  RunReport(const RunReport&) = delete;
  RunReport& operator=(const RunReport&) = delete;

  nlohmann::json Finish(engine::Engine& e) const;

 private:
  void RaceStarted();
  void RaceFinished();

  nlohmann::json profileBefore_;
  std::vector<engine::LogLine> log_;
  engine::Logger::Sink previousSink_;
  int32_t currencyAtStart_ = 0;
  // Taken when the race finishes, since the scorer may be gone by the time the run ends.
  std::optional<nlohmann::json> finishedRace_;
  nlohmann::json finishedPlayers_ = nlohmann::json::array();
  int32_t localActor_ = -1;
  engine::SubscriptionId startedId_ = 0;
  engine::SubscriptionId finishedId_ = 0;
};

// Writes `doc` to the file at `path`, or to stdout for "-"; on failure returns false with `error`.
bool WriteReport(const std::string& path, const nlohmann::json& doc, std::string& error);

}  // namespace app
