#pragma once
// The relay service run as a child process on a port the system picks, for tests that need two
// players in a room. It is looked for beside the test program's build folder
// (<build>/server/sideways-relay); when it has not been built, available() is false.
#include <sys/types.h>

#include <cstdint>
#include <string>

namespace vehicle_test {

class RelayProcess {
 public:
  RelayProcess();
  ~RelayProcess();
  RelayProcess(const RelayProcess&) = delete;
  RelayProcess& operator=(const RelayProcess&) = delete;

  bool available() const { return port_ != 0; }
  uint16_t port() const { return port_; }
  // Why it is not available.
  const std::string& problem() const { return problem_; }

 private:
  pid_t pid_ = -1;
  uint16_t port_ = 0;
  std::string problem_;
};

}  // namespace vehicle_test
