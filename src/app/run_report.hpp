#pragma once
// What a run did, gathered while it runs and written as one JSON document when it ends: the scene,
// the race the RaceRecord describes with its ranking, the profile's balances before and after and
// every log line.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/race_record.hpp"
#include "platform/engine/engine.hpp"

namespace app {

class RunReport {
 public:
  // Reads the profile's balances now, so the engine and its preferences must exist.
  RunReport();
  ~RunReport();
  RunReport(const RunReport&) = delete;
  RunReport& operator=(const RunReport&) = delete;

  nlohmann::json Finish(engine::Engine& e, const RaceSnapshot* race) const;

 private:
  nlohmann::json profileBefore_;
  std::vector<engine::LogLine> log_;
  engine::Logger::Sink previousSink_;
};

// Writes `doc` to the file at `path`, or to stdout for "-"; on failure returns false with `error`.
bool WriteReport(const std::string& path, const nlohmann::json& doc, std::string& error);

}  // namespace app
