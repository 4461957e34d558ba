/*
 * Gathers a run's starting balances and log lines from construction on, and joins them in Finish
 * with the scene, race, ranking and remote cars as they are at that call. WriteReport then puts
 * the document in a file or on stdout. The engine must still be up when Finish runs.
 */
#include "app/run_report.hpp"

#include <cstdio>
#include <fstream>

#include "game/profile/KZ_API.hpp"
#include "game/profile/preference_keys.hpp"
#include "platform/network/network.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace app {
namespace {

nlohmann::json Balances() { return {{keys::kCurrency, KZ_API::GetCurrency()}, {keys::kDiamond, KZ_API::GetDiamond()}}; }

// Online: how far behind its newest state each other player's car is shown, now and at most.
nlohmann::json RemoteCars(engine::Engine& e) {
  nlohmann::json cars = nlohmann::json::array();
  for (const vehicle::VehicleNetworkSync* sync : e.FindAll<vehicle::VehicleNetworkSync>()) {
    if (!sync->isRemote()) continue;
    const auto* view = sync->GetComponent<network::NetworkView>();
    // A car without a NetworkView is still listed, under view id 0.
    cars.push_back({{"viewId", view ? view->viewId() : 0},
                    {"interpolationDelay", sync->interpolationDelay()},
                    {"peakInterpolationDelay", sync->peakInterpolationDelay()}});
  }
  return cars;
}

}  // namespace

// The balances are read before the sink is set, so log lines from that read are not in the report.
RunReport::RunReport() : profileBefore_(Balances()) {
  // Lines still reach wherever they went before; the report keeps a copy.
  previousSink_ = engine::Log().SetSink([this](engine::LogLevel level, std::string_view text) {
    // The text is only a view, so it is copied to outlast the call.
    log_.push_back({level, std::string(text)});
    if (previousSink_) {
      previousSink_(level, text);
    } else {
      engine::WriteLogLineToStderr(level, text);
    }
  });
}

// The sink captures `this`, so it has to be taken out before log_ is destroyed.
RunReport::~RunReport() { engine::Log().SetSink(previousSink_); }

nlohmann::json RunReport::Finish(engine::Engine& e, const RaceSnapshot* race) const {
  engine::Scene& scene = e.activeScene();
  nlohmann::json log = nlohmann::json::array();
  // Copies the lines kept so far; whatever is logged after this call is not in the document.
  for (const auto& line : log_) log.push_back({{"level", engine::LogLevelName(line.level)}, {"text", line.text}});
  return {{"scene", {{"index", scene.buildIndex()}, {"name", scene.name()}}},
          {"race", RaceJson(race)},
          {"players", PlayersJson(race)},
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
