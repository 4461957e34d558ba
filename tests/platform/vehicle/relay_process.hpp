#pragma once
// The relay service run as a child process on a port the system picks, for tests that need two
// players in a room. It is looked for beside the test program's build folder
// (<build>/server/sideways-relay); when it has not been built, available() is false.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/child_process.hpp"
#include "support/relay_listening_port.hpp"

namespace vehicle_test {

class RelayProcess {
 public:
  RelayProcess() {
    const std::filesystem::path path =
        std::filesystem::path(SIDEWAYS_TEST_HELPER_DIR).parent_path() / "server" / "sideways-relay";
    if (!std::filesystem::exists(path)) {
      problem_ = path.string() + " is not built";
      return;
    }
    process_.emplace(std::vector<std::string>{path.string(), "--port", "0"},
                     test_support::ChildProcess::Capture::Stderr);
    port_ = test_support::RelayListeningPort(*process_, std::chrono::seconds(5)).value_or(0);
    if (port_ == 0) problem_ = "the relay did not say where it listens";
  }

  bool available() const { return port_ != 0; }
  uint16_t port() const { return port_; }
  // Why it is not available.
  const std::string& problem() const { return problem_; }

 private:
  std::optional<test_support::ChildProcess> process_;
  uint16_t port_ = 0;
  std::string problem_;
};

}  // namespace vehicle_test
