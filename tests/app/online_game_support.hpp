#pragma once
// Game processes that meet through a real relay (run as a process too), as players would: the
// fixture's folder holds each player's profile and JSON report.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sideways_process_support.hpp"
#include "support/child_process.hpp"
#include "support/relay_child.hpp"

namespace app_test {

class OnlineGame : public SidewaysProcess {
 protected:
  using Child = std::unique_ptr<test_support::ChildProcess>;
  using RelayProcess = std::unique_ptr<test_support::RelayChild>;

  // A relay on `port` (0: one the system picks) and the port it listens on, or a failed test.
  RelayProcess Relay(uint16_t port, uint16_t& listening);
  // A headless player of room "Test Room" on the relay at `online` ("HOST:PORT"), driven by the
  // autopilot on the test track, for `seconds` of the run (races of `raceTime` seconds, the track's
  // own when 0), reporting to <dir>/<nickname>.json.
  Child Player(const std::string& nickname, const std::string& online, double seconds, double raceTime = 0);
  nlohmann::json Report(const std::string& nickname);
  // A relay, and Ann and Bob racing on it for their seconds; both must end with status 0.
  void AnnAndBobRace(double annSeconds, double bobSeconds);

  // The first line holding `fragment` that `child` writes within the timeout; the pipes of `others`
  // are kept empty meanwhile.
  static std::optional<std::string> WaitForLine(test_support::ChildProcess& child, std::string_view fragment,
                                                std::chrono::milliseconds timeout,
                                                const std::vector<test_support::ChildProcess*>& others);
  // Every child's exit status, as waitpid gives it, once all have ended within the timeout (each
  // empty that did not), with their pipes and those of `others` kept empty meanwhile.
  static std::vector<std::optional<int>> WaitForExits(const std::vector<test_support::ChildProcess*>& children,
                                                      std::chrono::milliseconds timeout,
                                                      const std::vector<test_support::ChildProcess*>& others = {});
};

// The report's final ranking without the local mark: the same on every player's machine.
nlohmann::json SharedRanking(const nlohmann::json& report);

}  // namespace app_test
